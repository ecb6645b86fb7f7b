// Draws a small level-like scene with a HUD to /tmp/wisp_render_demo.png, to look at by eye.
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "render_fixture.h"

namespace wisp {
namespace {

class RenderDemoTest : public testing::RenderTest {};

// The shapes are placed first, then hooks are added for three render passes, and the render call
// at the end draws it all. The test checks that a picture gets written, not what it shows.
TEST_F(RenderDemoTest, WritesADemoPictureOfALevelWithHud) {
  WISP_REQUIRE_OFFSCREEN_GL();
  AddCamera({0, 7.5f, -11}, {0, 0.8f, 1.5f}, {0.55f, 0.78f, 0.96f, 1});
  Light& sun = AddLight(LightType::Directional, {50, -30, 0});
  sun.intensity = 1.0f;

  AddShape(PrimitiveShape::Plane, {0, 0, 20}, {0.62f, 0.8f, 0.45f, 1}, {8, 1, 8});
  // The ghost: a white capsule with dark eyes.
  AddShape(PrimitiveShape::Capsule, {0, 0.9f, 0}, {0.97f, 0.97f, 1, 1}, {0.8f, 0.45f, 0.8f});
  // The camera stands at z = -11, so the side of the ghost facing it is towards negative z, and
  // the eyes sit there.
  AddShape(PrimitiveShape::Sphere, {-0.16f, 1.15f, -0.36f}, {0.15f, 0.15f, 0.22f, 1}, Vec3(0.14f)).emissive = true;
  AddShape(PrimitiveShape::Sphere, {0.16f, 1.15f, -0.36f}, {0.15f, 0.15f, 0.22f, 1}, Vec3(0.14f)).emissive = true;
  // A red crate, a house, trees, coins.
  AddShape(PrimitiveShape::Box, {2.2f, 0.5f, 0.8f}, {0.9f, 0.33f, 0.3f, 1}, Vec3(1), {0, 20, 0});
  AddShape(PrimitiveShape::Box, {-2.5f, 1.2f, 5}, {0.98f, 0.89f, 0.74f, 1}, {3, 2.4f, 2.6f}, {0, -12, 0});
  // The roof is a box tipped 45 degrees so that one edge points up. Its centre is at the top of
  // the walls, 1.2 + 2.4 / 2 = 2.4, and its diagonal, 1.95 × 1.41 = 2.76, reaches a little past
  // their depth of 2.6. It shares their turn of -12 degrees.
  AddShape(PrimitiveShape::Box, {-2.5f, 2.4f, 5}, {0.82f, 0.38f, 0.32f, 1}, {3.3f, 1.95f, 1.95f}, {45, -12, 0});
  AddShape(PrimitiveShape::Box, {-2.1f, 0.75f, 3.65f}, {0.55f, 0.37f, 0.27f, 1}, {0.7f, 1.5f, 0.1f}, {0, -12, 0});
  for (float x : {3.5f, 5.5f, -5.8f}) {
    AddShape(PrimitiveShape::Cylinder, {x, 0.6f, 7}, {0.6f, 0.42f, 0.3f, 1}, {0.35f, 0.6f, 0.35f});
    AddShape(PrimitiveShape::Sphere, {x, 2.0f, 7}, {0.35f, 0.68f, 0.38f, 1}, Vec3(1.9f));
  }
  // Coins at x = -1.2, -0.3, 0.6 and 1.5, tipped 90 degrees so their flat faces look along z,
  // towards the camera.
  for (int i = 0; i < 4; ++i)
    AddShape(PrimitiveShape::Cylinder, {-1.2f + i * 0.9f, 0.45f, 2.6f}, {1, 0.8f, 0.2f, 1}, {0.45f, 0.04f, 0.45f},
             {90, 0, 0});
  // An NPC: blue capsule body, skin sphere head.
  AddShape(PrimitiveShape::Capsule, {1.6f, 0.8f, 3.5f}, {0.3f, 0.5f, 0.85f, 1}, {0.6f, 0.5f, 0.6f});
  AddShape(PrimitiveShape::Sphere, {1.6f, 1.75f, 3.5f}, {0.98f, 0.8f, 0.66f, 1}, Vec3(0.55f));
  // The one shape here with an alpha below 1.
  ShapeRenderer& glass = AddShape(PrimitiveShape::Sphere, {3.2f, 1.0f, 3.0f}, {0.6f, 0.85f, 1, 0.45f}, Vec3(0.9f));
  (void)glass;

  // The matrix repeats the red crate's position, turn and size by hand; move the crate and this
  // has to follow.
  AddHook(RenderPass::Outline, [](RenderFrame& f) {
    f.DrawOutline(PrimitiveShape::Box, glm::scale(glm::translate(Mat4(1), Vec3(2.2f, 0.5f, 0.8f)) *
                                                      glm::mat4_cast(EulerToQuat({0, 20, 0})),
                                                  Vec3(1)),
                  {1, 1, 1, 1}, 4);
  });
  AddHook(RenderPass::Effects, [](RenderFrame& f) {
    // Seven dots from ghost to crate, with t from 0.125 to 0.875 so that neither end gets one. The
    // sine lifts the middle dot by 0.5, from 0.8 to 1.3.
    for (int i = 1; i < 8; ++i) {
      const float t = i / 8.0f;
      f.DrawBillboard(glm::mix(Vec3(0, 1.0f, 0), Vec3(2.2f, 0.6f, 0.8f), t) + Vec3(0, std::sin(t * 3.14f) * 0.5f, 0),
                      0.14f, {1, 1, 1, 0.9f});
    }
  });
  AddHook(RenderPass::UI, [](RenderFrame& f) {
    Batch2D& ui = f.ui();
    // Positions hang on the frame's size: at 1080 × 1920 the coin panel spans x 750 to 1040 and y
    // 1790 to 1880, 40 short of both edges, with its coin and text centred on y = 1835.
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    ui.DrawRect({w - 330, h - 130, 290, 90}, {0, 0, 0, 0.25f}, 0, 45);
    ui.DrawCircle({w - 285, h - 85}, 32, {1, 0.8f, 0.2f, 1});
    ui.DrawText("1,250", {w - 235, h - 85}, 56, {1, 1, 1, 1}, TextAlign::MiddleLeft, FontWeight::Bold);
    ui.DrawText("Level 3", {w / 2, h - 260}, 96, {1, 1, 1, 1}, TextAlign::MiddleCenter, FontWeight::Bold);
    ui.DrawRect({w / 2 - 260, 180, 520, 150}, {0.2f, 0.2f, 0.3f, 0.35f}, 0, 75);
    // Drawn after its shadow, which lies 10 lower, so only a strip of the shadow shows. The text's
    // y of 265 is the button's middle, 190 + 75.
    ui.DrawRect({w / 2 - 260, 190, 520, 150}, {0.99f, 0.62f, 0.2f, 1}, 0, 75);
    ui.DrawText("PLAY", {w / 2, 265}, 80, {1, 1, 1, 1}, TextAlign::MiddleCenter, FontWeight::Bold);
    ui.DrawText("Tap to possess · Déjà vu ★", {w / 2, 420}, 40, {1, 1, 1, 0.9f});
    ui.DrawRect({60, 60, 120, 40}, {1, 1, 1, 0.6f}, 15, 10);
  });

  std::string error;
  ASSERT_TRUE(RenderOffscreenToPng(1080, 1920, "/tmp/wisp_render_demo.png", error)) << error;
  EXPECT_TRUE(std::filesystem::exists("/tmp/wisp_render_demo.png"));
}

}  // namespace
}  // namespace wisp
