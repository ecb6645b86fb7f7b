/*
 * Draws a frame by running a fixed series of passes over one heap-allocated set of pass objects
 * that lives from Init to Shutdown. DrawFrame works out the view and lighting, collects the scene,
 * draws shadows, then clears the caller's framebuffer and draws world, models, discs and UI, with
 * the registered hooks run in between. A hook draws through RenderFrame, which forwards to those
 * same pass objects. Hooks and settings are kept apart from the passes, so they can be set before
 * Init and survive Shutdown.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/device/screen.h"
#include "platform/render/billboard_pass.h"
#include "platform/render/gl.h"
#include "platform/render/model_pass.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shadow_pass.h"
#include "platform/render/ui_pass.h"
#include "platform/render/world_pass.h"

namespace wisp {

// Stays outside the unnamed namespace because RenderFrame declares its pointer as wisp::Passes;
// moved inside, it would be a different type.
struct Passes {
  WorldPass world;
  ModelPass models;
  ShadowPass shadows;
  BillboardPass billboards;
  UiPass ui;
  FrameView view;
  GLuint vao = 0;  // core profiles draw nothing without a bound vertex array
};

namespace {

struct HookEntry {
  int id;
  Renderer::PassHook hook;
};

// byPass is indexed by the numeric value of RenderPass, so its size must keep up with the enum: a
// fifth pass would index past the end. Ids come from one counter for all passes, so an id names a
// single hook whichever list holds it.
struct HookLists {
  std::array<std::vector<HookEntry>, 4> byPass;
  int nextId = 1;
};

HookLists& Hooks() {
  static HookLists hooks;
  return hooks;
}

// Freed by Shutdown only: at process exit the GL context may already be gone, so nothing is
// torn down by static destructors.
Passes*& State() {
  static Passes* state = nullptr;
  return state;
}

void RunHooks(RenderPass pass, RenderFrame& frame) {
  // Copied so a hook may add or remove hooks while it runs.
  const std::vector<HookEntry> list = Hooks().byPass[static_cast<size_t>(pass)];
  // Hooks run in the order they were added. One removed by an earlier hook of this run is still
  // called, and one added meanwhile waits for the next run.
  for (const HookEntry& e : list) e.hook(frame);
}

}  // namespace

void RenderFrame::DrawShape(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive) {
  passes_->world.DrawShape(shape, world, color, emissive);
}

void RenderFrame::DrawOutline(PrimitiveShape shape, const Mat4& world, const Color& color, float widthPixels) {
  passes_->world.DrawOutline(shape, world, color, widthPixels);
}

void RenderFrame::DrawBillboard(const Vec3& centre, float size, const Color& color) {
  passes_->billboards.Add(centre, size, color);
}

Batch2D& RenderFrame::ui() { return passes_->ui.batch(); }

UiPicture RenderFrame::uiPicture(std::string_view sprite, const Graphic* requester) {
  return passes_->ui.pictures().Get(sprite, requester);
}

// The passes stay in a local pointer until all of them have initialised, so a failure leaves
// State() null and Init can be tried again. The chain stops at the first pass that fails; Destroy
// is then called on all five, including those whose Init never ran.
bool Renderer::Init(std::string& error) {
  if (State()) return true;
  auto passes = std::make_unique<Passes>();
  if (!passes->world.Init(error) || !passes->models.Init(error) || !passes->shadows.Init(error) ||
      !passes->billboards.Init(error) || !passes->ui.Init(error)) {
    passes->world.Destroy();
    passes->models.Destroy();
    passes->shadows.Destroy();
    passes->billboards.Destroy();
    passes->ui.Destroy();
    return false;
  }
  glGenVertexArrays(1, &passes->vao);
  State() = passes.release();
  return true;
}

void Renderer::Shutdown() {
  // A reference to the static pointer itself, so setting it to null below makes initialized()
  // false and lets Init build anew.
  Passes*& state = State();
  if (!state) return;
  state->world.Destroy();
  state->models.Destroy();
  state->shadows.Destroy();
  state->billboards.Destroy();
  state->ui.Destroy();
  glDeleteVertexArrays(1, &state->vao);
  delete state;
  state = nullptr;
}

bool Renderer::initialized() { return State() != nullptr; }

void Renderer::DrawFrame() { DrawFrame(Screen::width(), Screen::height()); }

void Renderer::DrawFrame(int width, int height) {
  Passes* p = State();
  if (!p || width <= 0 || height <= 0) return;
  p->ui.PrepareAtlas();
  const RenderSettings& s = settings();
  p->view = MainCameraView(width, height, s.defaultSky);
  const SceneLighting lighting = GatherSceneLighting(p->view.sky, p->view.eye);

  RenderFrame frame;
  frame.width = width;
  frame.height = height;
  frame.view = p->view.view;
  frame.projection = p->view.projection;
  frame.cameraPosition = p->view.eye;
  frame.passes_ = p;

  // The caller's framebuffer is noted here and bound again after the shadow work, so the frame
  // lands where the caller wanted it, be it a window or an offscreen target.
  GLint drawTarget = 0, readTarget = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
  glBindVertexArray(p->vao);
  p->world.Collect(p->view);
  p->models.Collect();
  const bool shadowed = p->shadows.Draw(p->view, lighting, p->world.casters(), p->world.meshes());
  if (shadowed) p->models.DrawShadows(p->shadows.lightViewProjection());

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawTarget));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readTarget));
  glViewport(0, 0, width, height);
  // glClear leaves depth untouched while depth writes are masked off, so a mask left off by
  // earlier drawing would carry old depth into this frame.
  glDepthMask(GL_TRUE);
  if (s.clearTransparent) glClearColor(0, 0, 0, 0);
  else glClearColor(p->view.sky.r, p->view.sky.g, p->view.sky.b, 1);
  ClearDepthTo(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  p->world.Begin(lighting, s, shadowed ? &p->shadows : nullptr);
  p->world.DrawScene();
  p->models.Draw(p->world.program(), p->view);
  RunHooks(RenderPass::World, frame);
  RunHooks(RenderPass::Outline, frame);
  RunHooks(RenderPass::Effects, frame);
  // Flushed after the Effects hooks so that discs added by them and by the two earlier hook passes
  // are drawn in this frame, beneath the UI.
  p->billboards.Flush(p->view);
  RunHooks(RenderPass::UI, frame);
  p->ui.Flush(width, height);
  glBindVertexArray(0);
}

int Renderer::AddPassHook(RenderPass pass, PassHook hook) {
  HookLists& h = Hooks();
  h.byPass[static_cast<size_t>(pass)].push_back({h.nextId, std::move(hook)});
  return h.nextId++;
}

void Renderer::RemovePassHook(int id) {
  // The id does not tell which pass it belongs to, so every list is searched; an unknown id
  // removes nothing.
  for (auto& list : Hooks().byPass) std::erase_if(list, [id](const HookEntry& e) { return e.id == id; });
}

PixelImage Renderer::ReadPixels(int width, int height) {
  PixelImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  // With an alignment of 8, GL would pad rows of odd width, such as 12 bytes for 3 pixels to 16,
  // and write past a buffer sized for tight rows.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL delivers the bottom row first, so row y goes to row height - 1 - y: with a height of 3, row
  // 0 lands in row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(y * row), row,
                image.rgba.begin() + static_cast<ptrdiff_t>((height - 1 - y) * row));
  return image;
}

RenderSettings& Renderer::settings() {
  static RenderSettings s;
  return s;
}

}  // namespace wisp
