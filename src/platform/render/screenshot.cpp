#include "platform/render/screenshot.h"

#include <memory>

#include "platform/device/screen.h"
#include "platform/render/headless_context.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/renderer.h"

namespace wisp {

namespace {
struct Offscreen {
  std::unique_ptr<HeadlessContext> context;  // only when no window's context serves
  std::unique_ptr<OffscreenTarget> target;
};

// Kept until ReleaseOffscreen: tearing a GL context down in static destructors at exit runs
// after the driver may be gone.
Offscreen& State() {
  static Offscreen* state = new Offscreen;
  return *state;
}

// A current context with the renderer initialised in it: the window's when the app made one,
// else the offscreen one, made on first use.
bool AcquireContext(std::string& error) {
  Offscreen& s = State();
  if (s.context && !s.context->MakeCurrent()) {
    error = "the offscreen GL context cannot be made current";
    return false;
  }
  if (!s.context && Renderer::initialized()) return true;
  if (!s.context && !(s.context = HeadlessContext::Create(error))) return false;
  return Renderer::Init(error);
}

// Restores the framebuffer, viewport and screen size that were there before a screenshot.
class SavedState {
 public:
  SavedState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
  }
  ~SavedState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    Screen::SetSize(width_, height_);
  }

 private:
  GLint draw_ = 0, read_ = 0, viewport_[4] = {0, 0, 0, 0};
  int width_ = Screen::width(), height_ = Screen::height();
};
}  // namespace

bool RenderOffscreen(int width, int height, PixelImage& out, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "a screenshot needs a positive size";
    return false;
  }
  if (!AcquireContext(error)) return false;
  Offscreen& s = State();
  if (!s.target) s.target = std::make_unique<OffscreenTarget>();
  SavedState saved;
  if (!s.target->Prepare(width, height, Renderer::settings().msaaSamples)) {
    error = "GL cannot make a framebuffer of " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  Screen::SetSize(width, height);
  s.target->BindForDrawing();
  Renderer::DrawFrame(width, height);
  s.target->Resolve();
  out = Renderer::ReadPixels(width, height);
  return true;
}

bool RenderOffscreenToPng(int width, int height, const std::string& path, std::string& error) {
  PixelImage image;
  return RenderOffscreen(width, height, image, error) && WritePng(image, path, error);
}

void ReleaseOffscreen() {
  Offscreen& s = State();
  if (s.context) s.context->MakeCurrent();
  s.target.reset();
  if (s.context) {
    Renderer::Shutdown();
    s.context.reset();
  }
}

}  // namespace wisp
