// Test fixture for drawing: a headless world plus helpers to build lit scenes of shapes and to
// take offscreen pictures. Skips when this machine has no offscreen GL.
#pragma once

#include <string>

#include "platform/camera/camera.h"
#include "platform/device/screen.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/shape_renderer.h"
#include "support/headless.h"

namespace wisp::testing {

class RenderTest : public HeadlessTest {
 protected:
  void TearDown() override {
    for (int id : hooks_) Renderer::RemovePassHook(id);
    Screen::SetSize(1080, 1920);
    HeadlessTest::TearDown();
  }

  // A camera at `position` looking at `target`, with a sky colour.
  Camera& AddCamera(const Vec3& position, const Vec3& target, const Color& sky = {0.4f, 0.6f, 0.95f, 1}) {
    Object& o = Object::Create("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(position);
    o.transform().LookAt(target);
    Camera& c = o.AddComponent<Camera>();
    c.backgroundColor = sky;
    return c;
  }
  Light& AddLight(LightType type, const Vec3& eulerDegrees, const Vec3& position = Vec3(0)) {
    Object& o = Object::Create("Light");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(eulerDegrees);
    Light& l = o.AddComponent<Light>();
    l.lightType = type;
    return l;
  }
  ShapeRenderer& AddShape(PrimitiveShape shape, const Vec3& position, const Color& color, const Vec3& scale = Vec3(1),
                          const Vec3& eulerDegrees = Vec3(0)) {
    Object& o = Object::Create("Shape");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(eulerDegrees);
    o.transform().SetLocalScale(scale);
    ShapeRenderer& s = o.AddComponent<ShapeRenderer>();
    s.shape = shape;
    s.color = color;
    return s;
  }
  void AddHook(RenderPass pass, Renderer::PassHook hook) { hooks_.push_back(Renderer::AddPassHook(pass, std::move(hook))); }

  // The picture of the scene as it is now; skips the test when there is no offscreen GL.
  PixelImage Render(int width, int height) {
    PixelImage image;
    std::string error;
    if (!RenderOffscreen(width, height, image, error)) {
      ADD_FAILURE() << "no offscreen picture: " << error;
    }
    return image;
  }
  static bool OffscreenAvailable(std::string& why) {
    PixelImage probe;
    return RenderOffscreen(4, 4, probe, why);
  }

 private:
  std::vector<int> hooks_;
};

#define WISP_REQUIRE_OFFSCREEN_GL()                                          \
  do {                                                                       \
    std::string why_;                                                        \
    if (!OffscreenAvailable(why_)) GTEST_SKIP() << "no offscreen GL: " << why_; \
  } while (0)

}  // namespace wisp::testing
