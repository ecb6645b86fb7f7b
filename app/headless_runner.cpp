/*
 * Runs the game without a window, as fast as it can or in real time when the sound is recorded,
 * and turns the outcome into an exit code. Each turn of the loop feeds the due input, simulates
 * one fixed frame, then takes the screenshots and UI dumps asked for at that frame. A log sink
 * watches the whole run: it prints the lines, collects them for --check and ends the loop once the
 * --until text appears. The log and store are compared before the world is torn down.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_app.h"
#include "input_script.h"
#include "platform/audio/audio_device.h"
#include "platform/log/log.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/render/scene_overlays.h"
#include "platform/render/screenshot.h"
#include "platform/store/prefs.h"
#include "platform/time/player_loop.h"
#include "platform/ui/ui_dump.h"

namespace wisp {

namespace {
// Ten seconds of game time at 60 frames a second.
constexpr int kDefaultFrames = 600;
// Equal to FramePacer::kFrameSeconds. A replay matches its recording only while both simulate the
// same step.
constexpr double kFrameSeconds = 1.0 / 60.0;

// A line past the end of the list reads as "nothing", which is how FirstDifference words a list
// that is too short.
std::string Quoted(const std::vector<std::string>& lines, size_t i) {
  return i < lines.size() ? "\"" + lines[i] + "\"" : "nothing";
}

// The first place where `got` differs from `expected`, said for a person; empty when they agree.
std::string FirstDifference(const char* what, const std::vector<std::string>& got,
                            const std::vector<std::string>& expected) {
  for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i)
    if (i >= got.size() || i >= expected.size() || got[i] != expected[i])
      return std::string(what) + " line " + std::to_string(i + 1) + ": the replay gave " + Quoted(got, i) +
             ", the recording expects " + Quoted(expected, i);
  return {};
}

// The same sorted key=value form that InputRecorder::Save takes for its `prefs`; the two must stay
// alike for the comparison to work.
std::vector<std::string> PrefsLines() {
  std::vector<std::string> lines;
  for (const auto& [key, value] : Prefs::AllSorted()) lines.push_back(key + "=" + value);
  return lines;
}
}  // namespace

int RunHeadless(const Options& options) {
  std::optional<InputScriptPlayer> player;
  std::optional<int> recordedFrames;
  std::optional<InputScriptExpect> expect;
  if (options.input) {
    std::string error;
    auto script = LoadInputScript(*options.input, error);
    if (!script) {
      std::fprintf(stderr, "wisp: %s\n", error.c_str());
      return kExitBadArguments;
    }
    recordedFrames = script->frames;
    expect = script->expect;
    player.emplace(std::move(*script));
  }
  if (options.check && !expect) {
    std::fprintf(stderr, "wisp: --check: %s has no \"expect\" to compare with\n", options.input->c_str());
    return kExitBadArguments;
  }

  bool untilSeen = false;
  std::vector<std::string> printed;
  int frame = 0;
  // Added before StartGame so that lines logged while starting are printed and compared too. The
  // lambda holds references to locals of this function, so the sink is removed on every return
  // after this point.
  const int sink = Log::AddSink(
      [&](LogLevel level, std::string_view line) {
        const std::string text = Log::Format(level, line);
        // Game time, not wall time: a line logged in frame 90 is marked [1.500].
        if (options.logTime) std::printf("[%.3f] ", frame * kFrameSeconds);
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
        if (options.check) printed.push_back(text);
        std::fflush(stdout);  // a crash or a kill loses no line already logged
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
  // A recording replays for as long as it was recorded, unless told otherwise.
  const int frames = options.frames.value_or(recordedFrames.value_or(kDefaultFrames));
  for (; frame < frames && !untilSeen && !Application::quitRequested(); ++frame) {
    // Each wait is measured from `started`, so small delays do not add up: frame 120 is due at 2
    // s. Time spent in StartGame counts as well; after a start of 0.5 s the first 30 frames run
    // without waiting.
    if (options.audioOut)
      std::this_thread::sleep_until(started + std::chrono::duration<double>(frame * kFrameSeconds));
    // Comes before RunFrame, so a step at frame N is seen by the frame that runs after N others.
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
  std::string difference;
  if (options.check) {
    difference = FirstDifference("log", printed, expect->log);
    // The store is compared only when the logs agree, so the message names the earliest sign of a
    // difference.
    if (difference.empty()) difference = FirstDifference("store", PrefsLines(), expect->prefs);
  }
  StopGame();
  Log::RemoveSink(sink);

  // A failed check outranks a missed --until text when both happen.
  if (!difference.empty()) {
    std::fprintf(stderr, "wisp: --check: %s\n", difference.c_str());
    return kExitCheckFailed;
  }
  if (options.until && !untilSeen) {
    std::fprintf(stderr, "wisp: \"%s\" did not appear in %d frames\n", options.until->c_str(), frames);
    return kExitUntilMissed;
  }
  return kExitOk;
}

}  // namespace wisp
