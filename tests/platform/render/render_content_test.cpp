// The visual components as level authors write them.
#include "platform/reflect/instantiate.h"
#include "platform/render/light.h"
#include "platform/render/shape_renderer.h"
#include "support/headless.h"

namespace wisp {
namespace {

class RenderContentTest : public testing::HeadlessTest {
 protected:
  InstantiateResult Build(const char* json) {
    prefab_ = std::make_unique<Prefab>("Test/Lamp", "lamp.json", Json::parse(json));
    return TryInstantiate(*prefab_);
  }

 private:
  std::unique_ptr<Prefab> prefab_;
};

TEST_F(RenderContentTest, ShapesAndLightsAreAuthoredByFieldName) {
  const InstantiateResult r = Build(R"({
    "name": "Lamp",
    "components": [
      {"type": "ShapeRenderer", "shape": "Cylinder", "color": "#ffcc33", "size": [0.5, 2, 0.5],
       "castShadows": false, "emissive": true},
      {"type": "Light", "lightType": "Point", "color": [1, 0.8, 0.6, 1], "intensity": 1.5, "range": 6}
    ]})");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  const auto* shape = r.root->GetComponent<ShapeRenderer>();
  const auto* light = r.root->GetComponent<Light>();
  ASSERT_TRUE(shape && light);
  EXPECT_EQ(shape->shape, PrimitiveShape::Cylinder);
  EXPECT_NEAR(shape->color.g, 0.8f, 1e-3f);
  EXPECT_EQ(shape->size, Vec3(0.5f, 2, 0.5f));
  EXPECT_FALSE(shape->castShadows);
  EXPECT_TRUE(shape->emissive);
  EXPECT_EQ(light->lightType, LightType::Point);
  EXPECT_EQ(light->intensity, 1.5f);
  EXPECT_EQ(light->range, 6);
}

TEST_F(RenderContentTest, AnUnknownShapeNameIsAnErrorNamingTheField) {
  const InstantiateResult r = Build(R"({"components": [{"type": "ShapeRenderer", "shape": "Cone"}]})");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("shape"), std::string::npos) << r.errors[0];
  EXPECT_EQ(r.root->GetComponent<ShapeRenderer>()->shape, PrimitiveShape::Box) << "keeps its default";
}

}  // namespace
}  // namespace wisp
