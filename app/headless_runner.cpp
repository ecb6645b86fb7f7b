#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "game_app.h"
#include "input_script.h"
#include "platform/audio/audio_device.h"
#include "platform/log/log.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/render/scene_overlays.h"
#include "platform/render/screenshot.h"
#include "platform/time/player_loop.h"
#include "platform/ui/ui_dump.h"

namespace wisp {

namespace {
constexpr int kDefaultFrames = 600;
constexpr double kFrameSeconds = 1.0 / 60.0;
}  // namespace

int RunHeadless(const Options& options) {
  std::optional<InputScriptPlayer> player;
  if (options.input) {
    std::string error;
    auto script = LoadInputScript(*options.input, error);
    if (!script) {
      std::fprintf(stderr, "wisp: %s\n", error.c_str());
      return kExitBadArguments;
    }
    player.emplace(std::move(*script));
  }

  bool untilSeen = false;
  int frame = 0;
  const int sink = Log::AddSink(
      [&](LogLevel level, std::string_view line) {
        if (options.logTime) std::printf("[%.3f] ", frame * kFrameSeconds);
        std::fputs(Log::Format(level, line).c_str(), stdout);
        std::fputc('\n', stdout);
        if (options.until && line.find(*options.until) != std::string_view::npos) untilSeen = true;
      },
      LogLevel::Info);

  // Recording the mix plays the frames in real time, so the recording's clock is the game's.
  if (options.audioOut && !AudioDevice::OpenWaveWriter(*options.audioOut))
    std::fprintf(stderr, "wisp: the wave writer could not be opened for %s\n", options.audioOut->c_str());
  const auto started = std::chrono::steady_clock::now();

  std::string error;
  if (!StartGame(options, error)) {
    AudioDevice::Close();
    Log::RemoveSink(sink);
    std::fprintf(stderr, "wisp: %s\n", error.c_str());
    return kExitBadArguments;
  }

  if (!options.screenshots.empty()) InstallSceneOverlays();
  const int frames = options.frames.value_or(kDefaultFrames);
  for (; frame < frames && !untilSeen && !Application::quitRequested(); ++frame) {
    if (options.audioOut)
      std::this_thread::sleep_until(started + std::chrono::duration<double>(frame * kFrameSeconds));
    if (player) player->ApplyDue(frame);
    PlayerLoop::RunFrame(kFrameSeconds);
    for (const auto& [at, path] : options.screenshots)
      if (at == frame) {
        std::string shotError;
        if (!RenderOffscreenToPng(Screen::width(), Screen::height(), path, shotError))
          Log::Error("screenshot " + path + ": " + shotError);
      }
    for (int at : options.dumpUiFrames)
      if (at == frame)
        for (const std::string& line : DumpUiLines()) Log::Info(line);
  }
  ReleaseOffscreen();
  AudioDevice::Close();
  std::fflush(stdout);
  if (options.dumpPrefs) DumpPrefs();
  StopGame();
  Log::RemoveSink(sink);

  if (options.until && !untilSeen) {
    std::fprintf(stderr, "wisp: \"%s\" did not appear in %d frames\n", options.until->c_str(), frames);
    return kExitUntilMissed;
  }
  return kExitOk;
}

}  // namespace wisp
