/*
 * Draws small scenes offscreen and checks chosen pixels for shapes, lights, UI, text, outlines,
 * billboards and shadows. Most tests start from the scene that SetUp builds, take a picture
 * through Render, change one thing and compare again; the pass hooks they add draw extra content
 * during the render. Pixel and UI coordinates have y growing upwards. The two macros must stand
 * before stb_image.h is included: they compile its decoder here and keep it private to this file.
 */
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "render_fixture.h"

namespace wisp {
namespace {

constexpr Color kSky{0.3f, 0.55f, 0.95f, 1};

bool Reddish(const Color& c) { return c.r > 0.45f && c.r > c.g * 2 && c.r > c.b * 2; }
// The default tolerance lets a channel be two 8-bit steps off, which absorbs rounding. Alpha is
// not compared.
bool Near(const Color& a, const Color& b, float tolerance = 2.5f / 255) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
int DifferingPixels(const PixelImage& a, const PixelImage& b) {
  int n = 0;
  // Four bytes make a pixel, and the fourth, alpha, is left out. Both pictures must have the same
  // size, as the index runs over the first one only.
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
  return n;
}

// A camera at the origin looking along +z, a key light, a red box 4 units ahead, a blue sky.
class ScreenshotTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddCamera({0, 0, 0}, {0, 0, 1}, kSky);
    AddLight(LightType::Directional, {40, 20, 0});
    box = &AddShape(PrimitiveShape::Box, {0, 0, 4}, {0.9f, 0.15f, 0.1f, 1});
  }
  ShapeRenderer* box = nullptr;
};

TEST_F(ScreenshotTest, WritesAPngOfTheRequestedSizeShowingTheBoxAgainstTheSky) {
  WISP_REQUIRE_OFFSCREEN_GL();
  // The process id keeps test processes running side by side from sharing a directory.
  const auto dir = std::filesystem::temp_directory_path() / ("wisp_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "frame.png").string();
  std::string error;
  ASSERT_TRUE(RenderOffscreenToPng(180, 320, path, error)) << error;

  int w = 0, h = 0, channels = 0;
  // The last argument makes the decoder return four channels whatever the file holds, so the size
  // below is w * h * 4.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "not a readable PNG: " << stbi_failure_reason();
  // Copies the pixels into the image before the decoder's buffer is freed.
  PixelImage png{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * h * 4)};
  stbi_image_free(pixels);
  std::filesystem::remove_all(dir);

  EXPECT_EQ(w, 180);
  EXPECT_EQ(h, 320);
  EXPECT_TRUE(Reddish(png.At(90, 160))) << "centre is not the red box";
  EXPECT_TRUE(Near(png.At(2, 2), kSky)) << "corner is not the sky";
  EXPECT_TRUE(Near(png.At(177, 317), kSky));
  EXPECT_EQ(png.At(90, 160).a, 1.0f) << "screenshots are opaque";
}

TEST_F(ScreenshotTest, ScreenReadsThePictureSizeWhileItIsDrawnAndIsRestoredAfter) {
  WISP_REQUIRE_OFFSCREEN_GL();
  Vec2 seen{0, 0};
  // A UI hook runs in the middle of the render, so it sees the screen size that drawing code sees.
  AddHook(RenderPass::UI, [&](RenderFrame&) { seen = {Screen::width(), Screen::height()}; });
  Render(90, 160);
  EXPECT_EQ(seen, Vec2(90, 160));
  // The size from before the render must be back, not the 90 by 160 of the picture.
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
}

TEST_F(ScreenshotTest, HiddenShapesAreNotDrawn) {
  WISP_REQUIRE_OFFSCREEN_GL();
  struct Case {
    const char* name;
    void (*hide)(ShapeRenderer&);
  };
  const Case cases[] = {
      {"disabled component", [](ShapeRenderer& s) { s.SetEnabled(false); }},
      {"inactive object", [](ShapeRenderer& s) { s.gameObject().SetActive(false); }},
      {"fully transparent", [](ShapeRenderer& s) { s.color.a = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Besides setting the baseline, this proves that the reset after the previous case brought the
    // box back.
    ASSERT_TRUE(Reddish(Render(90, 160).At(45, 80)));
    c.hide(*box);
    EXPECT_TRUE(Near(Render(90, 160).At(45, 80), kSky));
    // Undoes all three ways of hiding, whichever the case used, so the next one starts with a
    // visible box.
    box->SetEnabled(true);
    box->gameObject().SetActive(true);
    box->color.a = 1;
  }
}

TEST_F(ScreenshotTest, FacesTowardsTheKeyLightAreBrighter) {
  WISP_REQUIRE_OFFSCREEN_GL();
  // Turned 45° about y, the box shows one face left of centre (facing left) and one right of it;
  // the key light travels to the right, so only the left face meets it.
  box->transform().SetEulerAngles({0, 45, 0});
  // A yaw of 90° turns the light's forward axis from +z to +x, and the pitch of 20° tilts it down
  // a little.
  FindObjectOfType<Light>()->transform().SetEulerAngles({20, 90, 0});
  const PixelImage img = Render(180, 320);
  // Both samples lie 20 pixels from the centre column, x = 90, one on each face beside the box's
  // front edge.
  const Color left = img.At(70, 160), right = img.At(110, 160);
  EXPECT_GT(left.r, right.r + 0.15f) << left.r << " vs " << right.r;
  EXPECT_GT(right.r, right.g * 2) << "the shaded face is still red";
}

TEST_F(ScreenshotTest, PointLightsBrightenShapesWithinTheirRange) {
  WISP_REQUIRE_OFFSCREEN_GL();
  // With the key light off, the baseline holds ambient light only, so what is gained later comes
  // from the lamp.
  FindObjectOfType<Light>()->SetEnabled(false);
  const float dark = Render(90, 160).At(45, 80).r;
  Light& lamp = AddLight(LightType::Point, Vec3(0), {0, 0, 2.5f});
  const struct {
    float range;
    bool brighter;
  } cases[] = {{4, true}, {1, false}};
  // The lamp stands 1.5 units before the centre of the box. A range of 4 reaches well past its
  // front; a range of 1 must add no visible light there.
  for (const auto& c : cases) {
    lamp.range = c.range;
    const float lit = Render(90, 160).At(45, 80).r;
    EXPECT_EQ(lit > dark + 0.1f, c.brighter) << "range " << c.range;
  }
}

TEST_F(ScreenshotTest, EmissiveShapesShowTheirOwnColourUnlit) {
  WISP_REQUIRE_OFFSCREEN_GL();
  // Leaves ambient light as the only outside light, so the plain box comes out darker than its
  // colour while the emissive one must match it.
  for (Light* l : SceneManager::Get().FindObjectsOfType<Light>()) l->SetEnabled(false);
  box->color = {0.2f, 0.8f, 0.3f, 1};
  const Color lit = Render(90, 160).At(45, 80);
  box->emissive = true;
  const Color glow = Render(90, 160).At(45, 80);
  EXPECT_TRUE(Near(glow, box->color, 3.0f / 255));
  EXPECT_LT(lit.g, glow.g) << "with every light off, ambient light alone is dimmer than emission";
}

TEST_F(ScreenshotTest, UiPassDrawsRectanglesAndCirclesOverTheWorld) {
  WISP_REQUIRE_OFFSCREEN_GL();
  // Taken before the hook is added, as the hook draws in every later render of this test.
  const PixelImage before = Render(180, 320);
  const Color yellow{1, 0.85f, 0.1f, 1};
  AddHook(RenderPass::UI, [&](RenderFrame& f) {
    // Spans x from 10 to 50 and y from 10 to 30, so the sample at (30, 20) is its centre and the
    // one at x = 55 lies just past its right side.
    f.ui().DrawRect({10, 10, 40, 20}, yellow);
    f.ui().DrawCircle({150, 290}, 12, yellow);
    f.ui().DrawRect({60, 140, 60, 40}, {1, 1, 1, 1});  // over the box in the middle
  });
  const PixelImage after = Render(180, 320);
  EXPECT_TRUE(Near(after.At(30, 20), yellow));
  EXPECT_TRUE(Near(after.At(150, 290), yellow)) << "circle centre";
  // Ten pixels along both axes is about 14.1 from the centre: beyond the radius of 12, yet within
  // the square that bounds the circle. A circle drawn as a full square would fail here.
  EXPECT_TRUE(Near(after.At(150 + 10, 290 + 10), kSky)) << "outside the circle, inside its square";
  EXPECT_TRUE(Near(after.At(90, 160), {1, 1, 1, 1})) << "UI draws over the world";
  EXPECT_TRUE(Near(after.At(55, 20), kSky)) << "nothing right of the rectangle";
  EXPECT_GT(DifferingPixels(before, after), 0);
}

TEST_F(ScreenshotTest, RotatedRectanglesTurnCounterClockwiseAboutTheirPivot) {
  WISP_REQUIRE_OFFSCREEN_GL();
  // A long thin bar from (20, 100) to (140, 100), turned 90° about its left end, stands upright.
  AddHook(RenderPass::UI, [](RenderFrame& f) {
    // The pivot is a fraction of the rectangle: (0, 0.5) is its left end at half height, (20,
    // 100). After the turn the bar covers x from 16 to 24 and y from 100 to 220, which takes in
    // (20, 200) and leaves (120, 100) bare.
    f.ui().DrawRect({20, 96, 120, 8}, {1, 1, 1, 1}, 90, 0, {0, 0.5f});
  });
  const PixelImage img = Render(180, 320);
  EXPECT_TRUE(Near(img.At(20, 200), {1, 1, 1, 1})) << "the bar points up from its pivot";
  EXPECT_TRUE(Near(img.At(120, 100), kSky)) << "nothing where the bar lay unturned";
}

TEST_F(ScreenshotTest, TextDrawingChangesPixelsAndFollowsItsAlignment) {
  WISP_REQUIRE_OFFSCREEN_GL();
  // Without the box the backdrop is plain sky, so a pixel that differs from it is ink.
  box->SetEnabled(false);
  const PixelImage sky = Render(320, 180);
  const struct {
    TextAlign align;
    bool leftHalf;  // where the ink falls around x = 160
  } cases[] = {{TextAlign::MiddleRight, true}, {TextAlign::MiddleLeft, false}};
  for (const auto& c : cases) {
    // Registers the hook directly instead of through AddHook, so that it can be removed within the
    // loop. Otherwise the second case would also show the first case's text and find ink on both
    // sides.
    const int id = Renderer::AddPassHook(RenderPass::UI, [&](RenderFrame& f) {
      f.ui().DrawText("Wisp", {160, 90}, 48, {1, 1, 1, 1}, c.align, FontWeight::Bold);
    });
    const PixelImage text = Render(320, 180);
    Renderer::RemovePassHook(id);
    int left = 0, right = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x)
        if (!Near(text.At(x, y), sky.At(x, y))) (x < 160 ? left : right)++;
    EXPECT_GT(c.leftHalf ? left : right, 200) << "text leaves ink";
    // The anchor is the text's edge: right-aligned text ends at x = 160 and left-aligned text
    // begins there, so the other half must stay empty.
    EXPECT_EQ(c.leftHalf ? right : left, 0) << "ink on the wrong side of the anchor";
  }
}

TEST_F(ScreenshotTest, OutlinesAndBillboardsDrawInTheirPasses) {
  WISP_REQUIRE_OFFSCREEN_GL();
  const PixelImage plain = Render(180, 320);
  const Mat4 boxMatrix = box->drawMatrix();
  AddHook(RenderPass::Outline, [&](RenderFrame& f) {
    f.DrawOutline(PrimitiveShape::Box, boxMatrix, {1, 1, 0, 1}, 6);
  });
  const PixelImage outlined = Render(180, 320);
  EXPECT_TRUE(Reddish(outlined.At(90, 160))) << "the outline stays behind the shape";
  EXPECT_GT(DifferingPixels(plain, outlined), 100) << "a rim around the box";

  // At z = 2 the disc stands between the camera and the box at z = 4. The outline hook is still
  // active in this picture.
  AddHook(RenderPass::Effects, [](RenderFrame& f) { f.DrawBillboard({0, 0, 2}, 0.3f, {0, 1, 0, 1}); });
  const PixelImage dotted = Render(180, 320);
  const Color dot = dotted.At(90, 160);
  EXPECT_GT(dot.g, 0.9f);
  EXPECT_LT(dot.r, 0.1f) << "the disc in front of the box covers it";
}

// Uses the bare render fixture, because the shadow scene needs its own camera looking down and a
// vertical light.
class ShadowTest : public testing::RenderTest {};

TEST_F(ShadowTest, ShapesShadeTheGroundBelowThemUnlessTheyCastNoShadow) {
  WISP_REQUIRE_OFFSCREEN_GL();
  Camera& camera = AddCamera({0, 3, -4}, {0, 0, 2});
  AddLight(LightType::Directional, {90, 0, 0});  // straight down
  AddShape(PrimitiveShape::Plane, {0, 0, 2}, {0.8f, 0.8f, 0.8f, 1});
  ShapeRenderer& box = AddShape(PrimitiveShape::Box, {0, 1.5f, 2}, {0.2f, 0.4f, 0.9f, 1});
  // Screen points depend on the screen size, so it must match the picture before the two points
  // are projected. TearDown puts the usual size back.
  Screen::SetSize(180, 320);
  const Vec3 below = camera.WorldToScreenPoint({0, 0, 2});
  // The light falls straight down, so the shadow lies right under the box, and ground 1.5 units to
  // the side is open.
  const Vec3 open = camera.WorldToScreenPoint({1.5f, 0, 2});
  // The same two pixels are compared both times, so the switch is the only thing that can account
  // for the difference.
  for (bool casts : {true, false}) {
    box.castShadows = casts;
    const PixelImage img = Render(180, 320);
    const float shaded = img.At(static_cast<int>(below.x), static_cast<int>(below.y)).r;
    const float lit = img.At(static_cast<int>(open.x), static_cast<int>(open.y)).r;
    if (casts) {
      EXPECT_LT(shaded, lit - 0.1f) << "shadow under the box";
    } else {
      EXPECT_NEAR(shaded, lit, 0.03f) << "no shadow from a box that casts none";
    }
  }
}

}  // namespace
}  // namespace wisp
