/*
 * Checks how the lights of a scene are gathered into one lighting value with a key light, sky and
 * ground ambient, and a list of point lights. Each test fills a headless world through AddLight,
 * then Gather reads that world and the test compares numbers, so no picture is drawn.
 */
#include "platform/render/color_space.h"
#include "platform/render/scene_lighting.h"

#include "platform/render/light.h"
#include "support/headless.h"

namespace wisp {
namespace {

class SceneLightingTest : public testing::HeadlessTest {
 protected:
  Light& AddLight(LightType type, const Vec3& position = Vec3(0), const Vec3& euler = Vec3(0)) {
    Object& o = Object::Create("Light");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    Light& l = o.AddComponent<Light>();
    l.lightType = type;
    return l;
  }
  // Gathers as seen from the origin, so a point light at (0, 0, i) is i units away.
  static SceneLighting Gather() { return GatherSceneLighting({0.5f, 0.7f, 0.9f, 1}, Vec3(0)); }
};

TEST_F(SceneLightingTest, ASceneWithoutLightsGetsTheDefaultKeyLight) {
  const SceneLighting l = Gather();
  EXPECT_EQ(l.keyColor, SrgbToLinear(kDefaultKeyColor));
  EXPECT_NEAR(glm::dot(l.keyDirection, glm::normalize(kDefaultKeyDirection)), 1, 1e-5f);
  EXPECT_GT(l.skyAmbient.z, l.groundAmbient.z) << "the sky lights from above";
}

TEST_F(SceneLightingTest, SwitchedOffLightsLeaveOnlyTheAmbientLight) {
  // A lighting switch turns the light objects off: the room goes dark, no default light returns.
  const struct {
    const char* name;
    void (*off)(Light&);
  } cases[] = {
      {"object inactive", [](Light& l) { l.gameObject().SetActive(false); }},
      {"component disabled", [](Light& l) { l.SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    // Clears the light left by the case before, so each case judges one switched-off light alone.
    ResetWorld();
    c.off(AddLight(LightType::Directional));
    const SceneLighting l = Gather();
    EXPECT_EQ(l.keyColor, Vec3(0)) << c.name;
    EXPECT_GT(l.skyAmbient.x, 0) << c.name;
  }
}

TEST_F(SceneLightingTest, TheFirstDirectionalLightShinesAlongItsForward) {
  // A pitch of 90° turns the forward axis from +z to -y, hence the expected direction.
  Light& sun = AddLight(LightType::Directional, Vec3(0), {90, 0, 0});  // pitched straight down
  sun.color = {1, 0.5f, 0.25f, 1};
  sun.intensity = 2;
  AddLight(LightType::Directional, Vec3(0), {0, 90, 0}).intensity = 5;  // a second one is ignored
  const SceneLighting l = Gather();
  EXPECT_NEAR(l.keyDirection.y, -1, 1e-5f);
  // The authored colour in linear terms, times the intensity.
  EXPECT_NEAR(l.keyColor.x, 2, 1e-5f);
  // 0.5 in sRGB is 0.21404 in linear light, and the intensity of 2 doubles it to 0.42808.
  EXPECT_NEAR(l.keyColor.y, 2 * 0.21404f, 1e-4f);
  EXPECT_NEAR(l.keyColor.z, 2 * 0.05088f, 1e-4f);
}

TEST_F(SceneLightingTest, PointLightsNearestTheCameraAreKeptUpToTheLimit) {
  // Adds the farthest light first, so keeping creation order would fail; the three beyond the
  // limit are the ones to drop.
  for (int i = SceneLighting::kMaxPointLights + 3; i > 0; --i) AddLight(LightType::Point, {0, 0, static_cast<float>(i)});
  // At 0.5 units it would head the list if a range of zero counted.
  AddLight(LightType::Point, {0, 0, 0.5f}).range = 0;  // lights nothing
  const SceneLighting l = Gather();
  ASSERT_EQ(l.points.size(), static_cast<size_t>(SceneLighting::kMaxPointLights));
  for (size_t i = 0; i < l.points.size(); ++i) EXPECT_EQ(l.points[i].position.z, static_cast<float>(i + 1));
  EXPECT_EQ(l.keyColor, Vec3(0)) << "point lights alone bring no key light";
}

}  // namespace
}  // namespace wisp
