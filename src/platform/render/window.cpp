/*
 * Keeps one SDL window and its GL context in a function-local static, and turns SDL's event queue
 * into WindowEvents. Open starts video, tries the window settings in turn and makes the context
 * current. PollEvents passes each queued event to Translate, which converts coordinates to
 * drawable pixels and rejects what the game does not use. Open, each poll with a window and the
 * size event all pass the drawable size on to Screen, so positions and Screen share one scale.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/device/screen.h"
#include "platform/render/renderer.h"

namespace wisp {

namespace {
struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool quit = false;
  bool videoReady = false;  // SDL video and its GL library, kept once loaded
};

WindowState& State() {
  static WindowState state;
  return state;
}

void RefreshScreenSize() {
  Screen::SetSize(Window::drawableWidth(), Window::drawableHeight());
}

// SDL counts window units from the top left; the game counts drawable pixels from the bottom left.
void ToScreen(float windowX, float windowY, WindowEvent& e) {
  // The size is held to at least 1 below, so a window reported as zero wide or high causes no
  // division by zero.
  int w = 1, h = 1;
  SDL_GetWindowSize(State().window, &w, &h);
  const float sx = static_cast<float>(Window::drawableWidth()) / std::max(w, 1);
  const float sy = static_cast<float>(Window::drawableHeight()) / std::max(h, 1);
  // The half unit aims at the middle of the window unit. With a 540 × 960 window and a 1080 × 1920
  // drawable, the top-left unit (0, 0) becomes x = 1, y = 1919.
  e.x = (windowX + 0.5f) * sx;
  e.y = Window::drawableHeight() - (windowY + 0.5f) * sy;
}

// SDL gives fingers as fractions of the window from its top left, so no window size is needed: ny
// = 0.25 on a drawable 1920 high gives y = 1440.
void FingerToScreen(float nx, float ny, WindowEvent& e) {
  e.x = nx * Window::drawableWidth();
  e.y = (1 - ny) * Window::drawableHeight();
}

// SDL numbers left 1, middle 2 and right 3, so subtracting one would swap right and middle.
// Further buttons do follow that rule: SDL's 4 becomes 3.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return sdlButton - 1;
  }
}

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which the
  // UTF-8 bytes of a key name can be where char is signed.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// Turns one SDL event into ours; false for events the game does not use.
bool Translate(const SDL_Event& ev, WindowEvent& e) {
  using K = WindowEvent::Kind;
  switch (ev.type) {
    case SDL_QUIT:
      State().quit = true;
      e.kind = K::Quit;
      return true;
    case SDL_WINDOWEVENT:
      // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, and sends it
      // ahead of RESIZED; taking both would report one resize twice.
      if (ev.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
      // Has to come before Screen is read below, or the event would carry the old size.
      RefreshScreenSize();
      e.kind = K::Resized;
      e.x = static_cast<float>(Screen::width());
      e.y = static_cast<float>(Screen::height());
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID) return false;  // touches come as touches
      e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
      e.button = ButtonIndex(ev.button.button);
      ToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), e);
      return true;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
      e.kind = K::MouseMove;
      ToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), e);
      return true;
    case SDL_MOUSEWHEEL:
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return false;
      e.kind = K::MouseWheel;
      e.x = static_cast<float>(ev.wheel.x);
      // With flipped scrolling SDL reports the opposite sign, so negating it keeps up positive.
      e.y = static_cast<float>(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      e.kind = ev.type == SDL_FINGERDOWN ? K::TouchDown : ev.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
      e.finger = static_cast<int64_t>(ev.tfinger.fingerId);
      FingerToScreen(ev.tfinger.x, ev.tfinger.y, e);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
      e.key = KeyName(ev.key.keysym.sym);
      e.repeat = ev.key.repeat != 0;
      // A key SDL has no name for gives an empty string and is dropped, because the name is all
      // that identifies a key to the game.
      return !e.key.empty();
    case SDL_TEXTINPUT:
      e.kind = K::TextInput;
      e.text = ev.text.text;
      return true;
    default:
      return false;
  }
}

// SDL falls back to windows nobody sees when there is no display; the game only takes those
// when asked for them by name.
bool IsInvisibleDriver() {
  // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; with the variable unset, the same
  // driver counts as invisible and Open fails.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && std::strcmp(asked, driver) == 0)) return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

#if defined(__EMSCRIPTEN__)
// In the browser the window is the page's canvas: it fills the page (a phone's portrait screen)
// and follows it when the page is resized or turned; high-density screens draw at full density.
void FitToPage(int& width, int& height) {
  width = EM_ASM_INT({ return window.innerWidth; });
  height = EM_ASM_INT({ return window.innerHeight; });
}

EM_BOOL OnPageResized(int, const EmscriptenUiEvent*, void*);
#endif

// The attributes must be set before SDL_CreateWindow, which chooses the pixel format from them.
// They persist between calls, so a try with 0 samples has to switch the multisample buffer off
// explicitly. In the browser the page's size replaces the width and height passed in.
SDL_Window* CreateWindow(int width, int height, const std::string& title, int samples) {
#if defined(__EMSCRIPTEN__)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  FitToPage(width, height);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// SDL video and its GL library stay loaded once a window has opened: unloading a GL driver in
// the middle of a run is slow, Mesa's leaks, and a window opened again reuses them.
bool StartVideo(std::string& error) {
  WindowState& s = State();
  if (s.videoReady) return true;
  // Stops SDL from making touch events out of the mouse, so a click does not arrive a second time
  // as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = std::string("no OpenGL: ") + SDL_GetError();
    // Undoes the video start; videoReady stays false, so the next Open begins from scratch.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  s.videoReady = true;
  return true;
}
#if defined(__EMSCRIPTEN__)
EM_BOOL OnPageResized(int, const EmscriptenUiEvent*, void*) {
  int width = 0, height = 0;
  FitToPage(width, height);
  // Close does not unregister this callback, so it can run while there is no window.
  if (State().window) SDL_SetWindowSize(State().window, width, height);
  return EM_FALSE;
}
#endif
}  // namespace

bool Window::Open(int width, int height, const std::string& title, std::string& error) {
  WindowState& s = State();
  if (s.window) return true;
  if (!StartVideo(error)) return false;
  if (IsInvisibleDriver()) {
    error = "no display (SDL found no screen to open a window on)";
    return false;
  }
  // A driver may refuse multisampling when the window is made or only when the context is. A
  // setting of 4 therefore tries 4 samples and then none. A failed try destroys its window, so
  // after the loop s.window is null exactly when both tries failed.
  for (int samples : {Renderer::settings().msaaSamples, 0}) {
    s.window = CreateWindow(width, height, title, samples);
    if (s.window && (s.context = SDL_GL_CreateContext(s.window))) break;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  if (!s.window) {
    error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  SDL_GL_SetSwapInterval(1);
#if defined(__EMSCRIPTEN__)
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, OnPageResized);
#endif
  // A quit asked of an earlier window must not end the new one at once.
  s.quit = false;
  RefreshScreenSize();
  return true;
}

void Window::Close() {
  WindowState& s = State();
  if (!s.window) return;
  // The context goes before the window it was made for. Textures, buffers and programs have to be
  // deleted before Close, while the context is still current.
  SDL_GL_DeleteContext(s.context);
  SDL_DestroyWindow(s.window);
  s.window = nullptr;
  s.context = nullptr;
  s.quit = false;
}

bool Window::isOpen() { return State().window != nullptr; }

std::vector<WindowEvent> Window::PollEvents() {
  std::vector<WindowEvent> out;
  if (!State().window) return out;
  RefreshScreenSize();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // A fresh event each time, so fields that Translate does not set hold their defaults and not
    // values from the previous event.
    WindowEvent e;
    if (Translate(ev, e)) out.push_back(std::move(e));
  }
  return out;
}

bool Window::quitRequested() { return State().quit; }

void Window::Swap() {
  if (State().window) SDL_GL_SwapWindow(State().window);
}

// Gives 0 while no window is open, so callers that divide by it have to check.
int Window::drawableWidth() {
  int w = 0, h = 0;
  if (State().window) SDL_GL_GetDrawableSize(State().window, &w, &h);
  return w;
}

int Window::drawableHeight() {
  int w = 0, h = 0;
  if (State().window) SDL_GL_GetDrawableSize(State().window, &w, &h);
  return h;
}

}  // namespace wisp
