// The ground's skirt: borders in the ground's colour all round it, out to its reach, flush with
// its top and never over it (a level's pit inside the ground stays open).
#include "platform/render/ground_skirt.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"
#include "support/headless.h"

namespace wisp {
namespace {

class GroundSkirtTest : public testing::HeadlessTest {
 protected:
  // The skirt's top surface under a point of the ground plane, or nothing.
  const ShapeRenderer* BorderUnder(float x, float z) const {
    for (const ShapeRenderer* s : skirt->gameObject().GetComponentsInChildren<ShapeRenderer>()) {
      const Mat4 m = s->drawMatrix();
      const Vec3 centre = Vec3(m[3]), half = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))) / 2.0f;
      if (std::abs(x - centre.x) < half.x && std::abs(z - centre.z) < half.z) return s;
    }
    return nullptr;
  }
  void Build(const Vec3& at) {
    Object& ground = Object::Create("Ground Skirt");
    ground.transform().SetPosition(at);
    ground.SetActive(false);  // wakes with its fields set, as content does
    skirt = &ground.AddComponent<GroundSkirt>();
    skirt->size = {24, 34};
    skirt->reach = 100;
    skirt->color = {0.56f, 0.82f, 0.48f, 1};
    ground.SetActive(true);
  }
  GroundSkirt* skirt = nullptr;
};

TEST_F(GroundSkirtTest, BordersRingTheGroundOutToTheirReachAndNeverCoverIt) {
  Build({0, 0, 4});
  struct Case {
    float x, z;
    bool covered;
  };
  const Case cases[] = {
      {0, 4, false},     {11.9f, 20.9f, false}, {-11.9f, -12.9f, false},  // on the ground itself
      {0, 21.1f, true},  {0, -13.1f, true},     {12.1f, 4, true}, {-12.1f, 4, true},  // just past each edge
      {111.9f, 120.9f, true},  {-111.9f, -112.9f, true},  // the far corners
      {0, 121.1f, false}, {112.1f, 4, false},               // beyond the reach
  };
  for (const Case& c : cases) EXPECT_EQ(BorderUnder(c.x, c.z) != nullptr, c.covered) << c.x << ", " << c.z;
  for (const ShapeRenderer* s : skirt->gameObject().GetComponentsInChildren<ShapeRenderer>()) {
    const Mat4 m = s->drawMatrix();
    EXPECT_NEAR(m[3].y + glm::length(Vec3(m[1])) / 2, 0, 1e-5f) << "the borders are flush with the ground's top";
    EXPECT_FALSE(s->castShadows);
    EXPECT_EQ(s->color.g, skirt->color.g);
  }
}

}  // namespace
}  // namespace wisp
