// render/ owns drawing: the GL renderer of the world (ShapeRenderer, Light, the main Camera),
// its passes (world, outline, effects, UI), the 2D batch and text, the SDL window and its
// events, and screenshots (offscreen with EGL where there is no window). It reads the scene;
// it knows nothing of the game, and headless runs never touch it except to take a screenshot.
// Every GL call happens inside Renderer calls with a current context.
#pragma once

#include <functional>
#include <string>

#include "platform/math/types.h"
#include "platform/render/batch2d.h"
#include "platform/render/image.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/ui_pictures.h"

namespace wisp {

// The passes of a frame, in drawing order. Engine systems add what they draw to a pass with
// Renderer::AddPassHook; the world pass draws every ShapeRenderer before its hooks run.
enum class RenderPass {
  World,    // lit shapes
  Outline,  // outlines around highlighted shapes
  Effects,  // dotted beams, particles: soft camera-facing discs, blended over the world
  UI,       // 2D over everything, in screen pixels
};

// The look of the world; one place for every tunable of the renderer.
struct RenderSettings {
  Color defaultSky{0.53f, 0.75f, 0.92f, 1};  // when there is no camera
  float keyStrength = 0.88f;      // the key light's share of a fully lit surface
  float ambientStrength = 0.95f;  // the sky light's share
  float wrap = 0.45f;         // how far diffuse light wraps past the terminator (0 = hard)
  float rim = 0.22f;          // rim light on silhouettes
  float specular = 0.08f;     // soft highlight of the key light
  float fogDensity = 0.008f;  // per world unit; the world fades into the sky colour far away
  float shadowStrength = 0.6f;  // how much key light a shadow takes away (0 none, 1 all)
  int msaaSamples = 4;        // anti-aliasing of the window (read when it opens) and of screenshots
  bool clearTransparent = false;  // the sky is cleared to clear black, not drawn (pictures of one thing)
};

// What a pass hook draws with, valid only during the hook.
class RenderFrame {
 public:
  int width = 0, height = 0;  // pixels of the target
  Mat4 view{1}, projection{1};
  Vec3 cameraPosition{0};

  // World, outline and effects passes.
  void DrawShape(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive = false);
  // The silhouette of a shape widened by `widthPixels`, in a flat colour.
  void DrawOutline(PrimitiveShape shape, const Mat4& world, const Color& color, float widthPixels);
  // A soft disc facing the camera, `size` world units across.
  void DrawBillboard(const Vec3& centre, float size, const Color& color);
  // UI pass.
  Batch2D& ui();
  // The picture of a UI sprite name (UiPictures), for Batch2D::DrawPicture.
  UiPicture uiPicture(std::string_view sprite, const Graphic* requester);

 private:
  friend class Renderer;
  struct Passes* passes_ = nullptr;
};

class Renderer {
 public:
  using PassHook = std::function<void(RenderFrame&)>;

  // Builds shaders, meshes and the font atlas in the current GL context; false with the reason
  // when the context cannot run them.
  static bool Init(std::string& error);
  static void Shutdown();
  static bool initialized();

  // Draws the scene as it is now into the bound framebuffer: Screen::width() × height(), or
  // the size given.
  static void DrawFrame();
  static void DrawFrame(int width, int height);

  // Hooks live independent of Init, so components may add them at any time. Returns an id.
  static int AddPassHook(RenderPass pass, PassHook hook);
  static void RemovePassHook(int id);

  // The pixels of the bound read framebuffer, rows top to bottom.
  static PixelImage ReadPixels(int width, int height);

  static RenderSettings& settings();
};

}  // namespace wisp
