// Colours are authored in sRGB and lit in linear space: open ground in full light shows exactly
// the colour its author picked, whatever the sky, while shade and switched-off lights still
// darken it.
#include <cmath>

#include "render_fixture.h"

namespace wisp {
namespace {

Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}
float Distance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) * 255;
}

class ColourPipelineTest : public testing::RenderTest {
 protected:
  ShapeRenderer& Ground(const Color& c) { return AddShape(PrimitiveShape::Plane, Vec3(0), c, Vec3(4)); }
};

TEST_F(ColourPipelineTest, OpenGroundShowsItsAuthoredColour) {
  WISP_REQUIRE_OFFSCREEN_GL();
  struct Case {
    const char* name;
    uint32_t ground;
    uint32_t sky;
    bool gameSun;  // the game scene's warm sun, else the default light of a scene with none
  };
  const Case cases[] = {
      {"path, default light", 0xe8dcc0, 0x8ec9ee, false}, {"path, the game's sun", 0xe8dcc0, 0x8ec9ee, true},
      {"path, a sandy sky", 0xe8dcc0, 0xf5d6a8, true},    {"grass", 0x8fd17a, 0x8ec9ee, true},
      {"dark soil", 0x6b4a3a, 0x8ec9ee, true},            {"red roof", 0xd9534f, 0xf5d6a8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    AddCamera({0, 8, -4}, Vec3(0), Hex(c.sky));
    if (c.gameSun) {
      Light& sun = AddLight(LightType::Directional, {50, -30, 0});
      sun.color = Hex(0xfff4e0);
    }
    Ground(Hex(c.ground));
    const Color seen = Render(90, 160).At(45, 80);
    EXPECT_LE(Distance(seen, Hex(c.ground)), 8) << seen.r * 255 << " " << seen.g * 255 << " " << seen.b * 255;
  }
}

TEST_F(ColourPipelineTest, ShadeAndDimmedLightsStillDarkenTheGround) {
  WISP_REQUIRE_OFFSCREEN_GL();
  AddCamera({0, 8, -4}, Vec3(0));
  Light& sun = AddLight(LightType::Directional, {50, -30, 0});
  const Color authored = Hex(0xe8dcc0);
  Ground(authored);
  const float open = Render(90, 160).At(45, 80).g;
  sun.intensity = 0.5f;
  const float dimmed = Render(90, 160).At(45, 80).g;
  sun.SetEnabled(false);
  const float off = Render(90, 160).At(45, 80).g;
  EXPECT_NEAR(open, authored.g, 8.0f / 255);
  EXPECT_LT(dimmed, open - 0.08f);
  EXPECT_LT(off, dimmed - 0.08f);
}

}  // namespace
}  // namespace wisp
