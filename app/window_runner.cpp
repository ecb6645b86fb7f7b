/*
 * Runs the game in a window, from opening the devices to closing them. RunWindow sets up window,
 * renderer and audio and gives RunWindowFrame to the main loop; a frame polls events, starts the
 * game once storage is ready, feeds input, advances the game, draws and swaps. One WindowSession
 * is shared by all of these steps, and its frame counter times recordings, screenshots and looks
 * at the level file. While recording, each step is a fixed 1/60 s, and input and log lines also go
 * to the recorder.
 */
#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game_app.h"
#include "platform/audio/audio_device.h"
#include "input_recorder.h"
#include "level_hot_reload.h"
#include "platform/store/prefs.h"
#include "platform/device/application.h"
#include "platform/device/main_loop.h"
#include "platform/store/data_dir.h"
#include "platform/store/persistent_storage.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/log/log.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_overlays.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"
#include "platform/time/player_loop.h"
#include "platform/ui/ui.h"

namespace wisp {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr double kFixedFrame = 1.0 / 60.0;
constexpr int kHotReloadEvery = 15;  // frames between looks at the level file

// Translates the window's key names into those KeyCodeFromName is asked for: "7" becomes "Alpha7"
// and "left" becomes "leftarrow". Feed drops a key event for which this gives nothing.
std::optional<KeyCode> KeyFromWindowName(const std::string& name) {
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return KeyCodeFromName("Alpha" + name);
  if (name == "left" || name == "right" || name == "up" || name == "down") return KeyCodeFromName(name + "arrow");
  if (name == "left shift") return KeyCode::LeftShift;
  if (name == "right shift") return KeyCode::RightShift;
  return KeyCodeFromName(name);
}

// Window events reach the game through the same feed the input scripts use; a recording gets
// each of them at the frame it applies to.
void Feed(const WindowEvent& e, int frame, InputRecorder* rec) {
  using K = WindowEvent::Kind;
  // Keeping the low 31 bits makes the id a non-negative int, the same one for the down, move and
  // up of a touch.
  const int finger = static_cast<int>(e.finger & 0x7fffffff);
  switch (e.kind) {
    case K::MouseDown:
      InputFeed::MouseDown(e.button, e.x, e.y);
      if (rec) rec->MouseDown(frame, e.button, e.x, e.y);
      break;
    case K::MouseUp:
      InputFeed::MouseUp(e.button, e.x, e.y);
      if (rec) rec->MouseUp(frame, e.button, e.x, e.y);
      break;
    case K::MouseMove:
      InputFeed::MouseMove(e.x, e.y);
      if (rec) rec->MouseMove(frame, e.x, e.y);
      break;
    case K::TouchDown:
      InputFeed::TouchBegin(finger, e.x, e.y);
      if (rec) rec->TouchBegin(frame, finger, e.x, e.y);
      break;
    case K::TouchMove:
      InputFeed::TouchMove(finger, e.x, e.y);
      if (rec) rec->TouchMove(frame, finger, e.x, e.y);
      break;
    case K::TouchUp:
      InputFeed::TouchEnd(finger, e.x, e.y);
      if (rec) rec->TouchEnd(frame, finger, e.x, e.y);
      break;
    case K::KeyDown:
      // A held key sends repeats; dropping them leaves one KeyDown per press in both the game and
      // the recording.
      if (auto k = KeyFromWindowName(e.key); k && !e.repeat) {
        InputFeed::KeyDown(*k);
        if (rec) rec->Key(frame, KeyCodeName(*k), true);
      }
      break;
    case K::KeyUp:
      if (auto k = KeyFromWindowName(e.key)) {
        InputFeed::KeyUp(*k);
        if (rec) rec->Key(frame, KeyCodeName(*k), false);
      }
      break;
    case K::TextInput:
      InputFeed::TextInput(e.text);
      // The game gets the text in any case, but the recording only while an input field has focus.
      if (rec && UI::focusedInputField()) rec->Text(frame, e.text);
      break;
    // RunWindowFrame handles resizing and asks about quitting itself; none of these kinds is
    // passed on as input.
    case K::Quit:
    case K::Resized:
    case K::MouseWheel: break;
  }
}

#if defined(__EMSCRIPTEN__)
bool HasDisplay() { return true; }  // the page's canvas
#else
bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
#endif

std::vector<std::string> PrefsLines() {
  std::vector<std::string> lines;
  for (const auto& [key, value] : Prefs::AllSorted()) lines.push_back(key + "=" + value);
  return lines;
}

// The preferences are read at the moment of saving. A failed save is logged and the session goes
// on.
void SaveRecording(const InputRecorder& rec, int frames) {
  std::string error;
  if (!rec.Save(PrefsLines(), frames, error)) Log::Error("recording: " + error);
}

constexpr int kRecordingSaveEvery = 600;  // frames: a crash loses at most ten seconds of input

// Everything a window session holds from its first frame to its last.
struct WindowSession {
  explicit WindowSession(const Options& o) : options(o) {}
  Options options;
  std::unique_ptr<InputRecorder> recorder;
  std::unique_ptr<LevelHotReload> hotReload;
  int sink = 0;
  int errorOverlay = -1;
  // Set only after StartGame has succeeded; it decides what EndSession has to undo and which exit
  // code RunWindow returns.
  bool started = false;
  Uint64 last = 0;
  // Counts frames of the running game; waiting for storage does not move it.
  int frame = 0;
};

// The game starts once the saved data can be read (at once on the desktop; in the browser once
// the page's database has filled the data folder).
bool StartWhenStorageReady(WindowSession& s) {
  if (s.started) return true;
  if (!PersistentStorage::ready()) return false;
  std::string error;
  // Returning false alone would mean "still waiting", and the start would be tried again on the
  // next frame. Quit makes RunWindowFrame end the loop instead.
  if (!StartGame(s.options, error)) {
    std::fprintf(stderr, "wisp: %s\n", error.c_str());
    Application::Quit();
    return false;
  }
  InstallSceneOverlays();
  if (s.options.dumpPrefs) DumpPrefs();  // the store as the game found it
  s.hotReload = std::make_unique<LevelHotReload>(s.options.level);
  // The hook holds a bare pointer to the hot reloader, so it must be removed before the session is
  // deleted.
  s.errorOverlay = Renderer::AddPassHook(RenderPass::UI, [hot = s.hotReload.get()](RenderFrame& f) {
    if (hot->error().empty()) return;
    // y grows upward. On a frame 1000 high the band covers 880 to 1000, with the title placed at
    // 964 and the reason at 918.4.
    const float h = f.height * 0.12f;
    f.ui().DrawRect({0, f.height - h, static_cast<float>(f.width), h}, Color{0.55f, 0.08f, 0.1f, 0.92f});
    f.ui().DrawText("The level file does not load; still playing the old one",
                    {f.width * 0.5f, f.height - h * 0.3f}, h * 0.2f, Color{1, 1, 1, 1});
    f.ui().DrawText(hot->error(), {f.width * 0.5f, f.height - h * 0.68f}, h * 0.14f, Color{1, 0.9f, 0.9f, 1});
  });
  s.started = true;
  // Taken after loading, so that the first step does not include the time the start took.
  s.last = SDL_GetPerformanceCounter();
  return true;
}

// The devices are closed even if the game never started. The log sink goes last, so messages from
// the shutdown are still printed, but it must go before the session it refers to is deleted.
void EndSession(WindowSession& s) {
  if (s.started) {
    if (s.recorder) SaveRecording(*s.recorder, s.frame);
    Renderer::RemovePassHook(s.errorOverlay);
    StopGame();
  }
  AudioDevice::Close();
  Renderer::Shutdown();
  Window::Close();
  Log::RemoveSink(s.sink);
}

// One drawn frame; false once the player has closed the game.
bool RunWindowFrame(WindowSession& s) {
  if (Window::quitRequested() || Application::quitRequested()) return false;
  const std::vector<WindowEvent> events = Window::PollEvents();
  // Events polled on a frame that returns here are dropped, so the game does not receive input
  // from before its start.
  if (!StartWhenStorageReady(s)) return !Application::quitRequested();
  for (const WindowEvent& e : events) {
    if (e.kind == WindowEvent::Kind::Resized && s.recorder)
      s.recorder->SetDrawableSize(Window::drawableWidth(), Window::drawableHeight());
    // Input goes in before RunFrame and is recorded under the same frame number, so it belongs to
    // the step that follows.
    Feed(e, s.frame, s.recorder.get());
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // Without a recorder the step is the time since the last frame: 160,000 ticks at 10,000,000 a
  // second give 0.016 s.
  PlayerLoop::RunFrame(s.recorder ? kFixedFrame : static_cast<double>(now - s.last) / frequency);
  s.last = now;
  // Frames count from 0 and this one has already run, hence + 1: the first periodic save, at frame
  // 600, covers 601 frames.
  if (s.recorder && s.frame > 0 && s.frame % kRecordingSaveEvery == 0) SaveRecording(*s.recorder, s.frame + 1);
  if (s.frame % kHotReloadEvery == 0) s.hotReload->Poll();
  Renderer::DrawFrame();
  // The pixels are read before Swap, after which the drawn buffer may no longer hold the picture.
  // Several screenshots may name the same frame, so the loop does not stop at a match.
  for (const auto& [at, path] : s.options.screenshots)
    if (at == s.frame) {
      std::string error;
      PixelImage image = Renderer::ReadPixels(Window::drawableWidth(), Window::drawableHeight());
      if (!WritePng(image, path, error)) Log::Error("screenshot: " + error);
    }
  Window::Swap();
  ++s.frame;
  return true;
}

}  // namespace

int RunWindow(const Options& options) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "wisp: no display found; run with --headless to play without a window\n");
    return kExitBadArguments;
  }
  static WindowSession* session = nullptr;  // lives as long as the page in the browser
  session = new WindowSession(options);
  WindowSession& s = *session;
  // Added before the window opens, so messages from opening it are printed; the recorder does not
  // exist yet then, hence the null test.
  s.sink = Log::AddSink([&s](LogLevel level, std::string_view line) {
    std::fprintf(stderr, "%s\n", Log::Format(level, line).c_str());
    if (s.recorder) s.recorder->LogLine(Log::Format(level, line));
  });
  std::string error;
  if (!Window::Open(kWindowWidth, kWindowHeight, "Wisp", error) || !Renderer::Init(error)) {
    std::fprintf(stderr, "wisp: %s\n", error.c_str());
    Log::RemoveSink(s.sink);
    return kExitBadArguments;
  }
  AudioDevice::Open();
  // A recorded session runs on the same clock as a headless replay: 1/60 s a frame.
  if (options.record)
    s.recorder = std::make_unique<InputRecorder>(*options.record, Window::drawableWidth(), Window::drawableHeight());
  // Mounting has to come before the loop, whose frames wait for PersistentStorage::ready.
  if (auto dataDir = DataDir::Resolve(options.dataDir)) PersistentStorage::Mount(dataDir->string());
  RunMainLoop([&s] { return RunWindowFrame(s); });
  // Copied out because the session is deleted before the exit code is chosen.
  const bool started = s.started;
  EndSession(s);
  delete session;
  session = nullptr;
  return started ? kExitOk : kExitBadArguments;
}

}  // namespace wisp
