// The visual components as level authors write them.
#include "platform/reflect/event_list.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/light.h"
#include "platform/render/shape_renderer.h"
#include "support/headless.h"

namespace wisp {
namespace {

class RenderContentTest : public testing::HeadlessTest {
 protected:
  // The fixture owns the prefab, so it outlives this call; a second Build in the same test
  // replaces it.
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
  // The green byte of #ffcc33 is 0xcc, and 204 / 255 = 0.8.
  EXPECT_NEAR(shape->color.g, 0.8f, 1e-3f);
  EXPECT_EQ(shape->size, Vec3(0.5f, 2, 0.5f));
  EXPECT_FALSE(shape->castShadows);
  EXPECT_TRUE(shape->emissive);
  EXPECT_EQ(light->lightType, LightType::Point);
  EXPECT_EQ(light->intensity, 1.5f);
  EXPECT_EQ(light->range, 6);
}

// A call on a light the way the content loader binds an authored one.
void CallLight(Light& light, const char* method, float arg) {
  EventCall call;
  call.onObject = false;
  call.targetComponent = &light;
  // The lookup goes by name through the type's reflection data, and a field name such as
  // "intensity" is looked up the same way as FadeIntensity. An unknown name ends this helper
  // before anything is invoked, but not the calling test.
  call.method = TypeInfoOf<Light>()->FindMethod(method);
  ASSERT_NE(call.method, nullptr) << method;
  call.arg = Value(arg);
  EventList list;
  list.mutableCalls().push_back(call);
  list.Invoke();
}

TEST_F(RenderContentTest, EventListsSetALightsIntensityAtOnceOrFadeIt) {
  struct Call {
    int frame;  // made at the start of this frame
    const char* method;
    float value;
  };
  struct Case {
    const char* name;
    float fadeTime;
    std::vector<Call> calls;
    std::vector<std::pair<int, float>> expected;  // intensity after that many frames
  };
  // The expected values put 30 frames in a fade of 0.5 seconds. In the last case the light is near
  // 1 at frame 15 when the second fade starts, and that fade takes its own full 30 frames: 0.5 at
  // frame 30 and 0 at frame 45.
  const std::vector<Case> cases = {
      {"a fade rises smoothly to its end", 0.5f, {{0, "FadeIntensity", 2}}, {{1, 0.0f}, {15, 1.0f}, {30, 2.0f}, {60, 2.0f}}},
      {"a fade of no time is a set", 0, {{0, "FadeIntensity", 2}}, {{0, 2.0f}, {10, 2.0f}}},
      {"setting stops the fade", 0.5f, {{0, "FadeIntensity", 2}, {15, "intensity", 0.25f}}, {{15, 0.25f}, {40, 0.25f}}},
      {"a new fade takes over from where the light is", 0.5f, {{0, "FadeIntensity", 2}, {15, "FadeIntensity", 0}},
       {{16, 1.0f}, {30, 0.5f}, {45, 0.0f}, {60, 0.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Light& light = Object::Create("Lamp").AddComponent<Light>();
    light.intensity = 0;
    light.fadeTime = c.fadeTime;
    // The expected entries must be in rising frame order, because the last one decides how long
    // the loop runs. A call set for a later frame would not be made.
    const int last = c.expected.back().first;
    // Within a frame the calls come first, then the checks, then the step. An entry for frame n
    // therefore sees n steps and the calls of frame n itself, which is how a fade of no time can
    // be expected to read 2 at frame 0.
    for (int frame = 0; frame <= last; ++frame) {
      for (const Call& call : c.calls)
        if (call.frame == frame) CallLight(light, call.method, call.value);
      for (const auto& [at, want] : c.expected)
        if (at == frame) {
          // A fade of 2 over 30 frames moves about 0.067 a frame on average, so the tolerance
          // leaves room for roughly one frame.
          EXPECT_NEAR(light.intensity, want, 0.08f) << "after " << at << " frames";
        }
      Step();
    }
    Destroy(light.gameObject());
    Step();
  }
}

TEST_F(RenderContentTest, AnUnknownShapeNameIsAnErrorNamingTheField) {
  const InstantiateResult r = Build(R"({"components": [{"type": "ShapeRenderer", "shape": "Cone"}]})");
  // Exactly one error: the bad value must not set off others.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("shape"), std::string::npos) << r.errors[0];
  // The object is still built when a field fails, so the root can be used here.
  EXPECT_EQ(r.root->GetComponent<ShapeRenderer>()->shape, PrimitiveShape::Box) << "keeps its default";
}

}  // namespace
}  // namespace wisp
