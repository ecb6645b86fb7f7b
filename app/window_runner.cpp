#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "game_app.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/log/log.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"
#include "platform/time/player_loop.h"

namespace wisp {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

std::optional<KeyCode> KeyFromWindowName(const std::string& name) {
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return KeyCodeFromName("Alpha" + name);
  if (name == "left" || name == "right" || name == "up" || name == "down") return KeyCodeFromName(name + "arrow");
  if (name == "left shift") return KeyCode::LeftShift;
  if (name == "right shift") return KeyCode::RightShift;
  return KeyCodeFromName(name);
}

// Window events reach the game through the same feed the input scripts use.
void Feed(const WindowEvent& e) {
  using K = WindowEvent::Kind;
  const int finger = static_cast<int>(e.finger & 0x7fffffff);
  switch (e.kind) {
    case K::MouseDown: InputFeed::MouseDown(e.button, e.x, e.y); break;
    case K::MouseUp: InputFeed::MouseUp(e.button, e.x, e.y); break;
    case K::MouseMove: InputFeed::MouseMove(e.x, e.y); break;
    case K::TouchDown: InputFeed::TouchBegin(finger, e.x, e.y); break;
    case K::TouchMove: InputFeed::TouchMove(finger, e.x, e.y); break;
    case K::TouchUp: InputFeed::TouchEnd(finger, e.x, e.y); break;
    case K::KeyDown:
      if (auto k = KeyFromWindowName(e.key); k && !e.repeat) InputFeed::KeyDown(*k);
      break;
    case K::KeyUp:
      if (auto k = KeyFromWindowName(e.key)) InputFeed::KeyUp(*k);
      break;
    case K::TextInput: InputFeed::TextInput(e.text); break;
    case K::Quit:
    case K::Resized:
    case K::MouseWheel: break;
  }
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

}  // namespace

int RunWindow(const Options& options) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "wisp: no display found; run with --headless to play without a window\n");
    return kExitBadArguments;
  }
  const int sink = Log::AddSink([](LogLevel level, std::string_view line) {
    std::fprintf(stderr, "%s\n", Log::Format(level, line).c_str());
  });
  std::string error;
  if (!Window::Open(kWindowWidth, kWindowHeight, "Wisp", error) || !Renderer::Init(error)) {
    std::fprintf(stderr, "wisp: %s\n", error.c_str());
    Log::RemoveSink(sink);
    return kExitBadArguments;
  }
  // The mouse stands in for a finger, as on a phone.
  Input::SetMouseStandsInForTouch(true);
  if (!StartGame(options, error)) {
    std::fprintf(stderr, "wisp: %s\n", error.c_str());
    Window::Close();
    Log::RemoveSink(sink);
    return kExitBadArguments;
  }
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int frame = 0; !Window::quitRequested() && !Application::quitRequested(); ++frame) {
    for (const WindowEvent& e : Window::PollEvents()) Feed(e);
    const Uint64 now = SDL_GetPerformanceCounter();
    PlayerLoop::RunFrame(static_cast<double>(now - last) / frequency);
    last = now;
    Renderer::DrawFrame();
    for (const auto& [at, path] : options.screenshots)
      if (at == frame) {
        Image image = Renderer::ReadPixels(Window::drawableWidth(), Window::drawableHeight());
        if (!WritePng(image, path, error)) Log::Error("screenshot: " + error);
      }
    Window::Swap();
  }
  StopGame();
  Renderer::Shutdown();
  Window::Close();
  Log::RemoveSink(sink);
  return kExitOk;
}

}  // namespace wisp
