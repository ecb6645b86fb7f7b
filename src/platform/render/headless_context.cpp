/*
 * Opens Mesa's surfaceless EGL display and makes an OpenGL 3.3 core context current on it, or
 * reports why it could not; browser builds report failure at once. Create goes through display,
 * API, configuration and context in that order, closing the display again when a later step fails.
 * The finished object owns display and context, and its destructor releases them.
 */
#include "platform/render/headless_context.h"

#if defined(__EMSCRIPTEN__)

namespace wisp {
std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string& error) {
  error = "no offscreen GL in the browser";
  return nullptr;
}
HeadlessContext::~HeadlessContext() = default;
bool HeadlessContext::MakeCurrent() { return false; }
}  // namespace wisp

#else

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace wisp {

namespace {
// eglGetError returns the last EGL call's result and resets it, so this must run straight after
// the failing call and before eglTerminate.
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

// Matches whole names in the space-separated list: EGL_KHR_image is not found inside
// EGL_KHR_image_base, as the character after it is neither a space nor the end.
bool HasExtension(EGLDisplay display, const char* name) {
  const char* list = eglQueryString(display, EGL_EXTENSIONS);
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

constexpr const char* kMissing = " (offscreen GL needs Mesa's EGL: packages libegl-mesa0 and libgl1-mesa-dri)";
}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string& error) {
  // Asked without a display, EGL lists its client extensions; a null list counts as not found.
  if (!HasExtension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    error = std::string("EGL has no surfaceless platform") + kMissing;
    return nullptr;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display =
      getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = EglError("opening the surfaceless EGL display") + kMissing;
    return nullptr;
  }
  // EGL starts out with OpenGL ES as the current API, so this has to come before eglCreateContext.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = EglError("binding desktop OpenGL");
    eglTerminate(display);
    return nullptr;
  }
  EGLConfig config = nullptr;  // EGL_NO_CONFIG_KHR: drawing goes to framebuffer objects only
  if (!HasExtension(display, "EGL_KHR_no_config_context")) {
    const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, want, &config, 1, &count) || count < 1) {
      error = EglError("choosing an EGL configuration");
      eglTerminate(display);
      return nullptr;
    }
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    error = EglError("creating an OpenGL 3.3 core context");
    eglTerminate(display);
    return nullptr;
  }
  std::unique_ptr<HeadlessContext> out(new HeadlessContext());
  out->display_ = display;
  out->context_ = context;
  // On failure `out` goes out of scope, and its destructor frees the context and the display.
  if (!out->MakeCurrent()) {
    error = EglError("making the offscreen context current");
    return nullptr;
  }
  return out;
}

HeadlessContext::~HeadlessContext() {
  if (!display_) return;
  // A context that is still current is destroyed only once it is released, so it is released
  // first.
  if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

bool HeadlessContext::MakeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace wisp

#endif
