// Start-up: from opening the window to the first frame shown, as the window run does it (window and
// GL context on SDL's offscreen driver with Mesa's software GL, renderer, audio, the game up to
// its first frame, drawn and swapped). Once as a first start, with no glyph atlas cached in the
// data folder, and once as any later start; both in one run, taking turns, and their ratio. The
// process's own launch (loading the program, registering the components) comes before and is not
// timed here.
//
//   scripts/build build/release Release && ./build/release/wisp_bench --benchmark_filter=Startup
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game_app.h"
#include "platform/audio/audio_device.h"
#include "platform/log/log.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_overlays.h"
#include "platform/render/window.h"
#include "platform/time/player_loop.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

// Seconds from opening the window to the first swap; negative when the window cannot open.
double FirstFrameSeconds(const fs::path& data, std::string& error) {
  Options options;
  options.dataDir = data.string();
  options.seed = 1;
  const auto start = std::chrono::steady_clock::now();
  if (!Window::Open(540, 960, "Wisp", error) || !Renderer::Init(error)) {
    Window::Close();
    return -1;
  }
  AudioDevice::Open();
  if (!StartGame(options, error)) {
    Renderer::Shutdown();
    Window::Close();
    return -1;
  }
  InstallSceneOverlays();
  Window::PollEvents();
  PlayerLoop::RunFrame(kFrame);
  Renderer::DrawFrame();
  Window::Swap();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  StopGame();
  AudioDevice::Close();
  Renderer::Shutdown();
  Window::Close();
  return seconds;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const int quiet = Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error);
  const fs::path data = fs::temp_directory_path() / "wisp_bench_startup";
  double first = 0, later = 0;
  int runs = 0;
  for (auto _ : state) {
    fs::remove_all(data);
    std::string error;
    const double cold = FirstFrameSeconds(data, error);  // bakes the atlas and caches it
    const double warm = cold < 0 ? -1 : FirstFrameSeconds(data, error);
    if (warm < 0) {
      state.SkipWithError(("no window: " + error).c_str());
      break;
    }
    state.SetIterationTime(warm);
    first += cold;
    later += warm;
    ++runs;
  }
  fs::remove_all(data);
  Log::RemoveSink(quiet);
  unsetenv("SDL_VIDEODRIVER");
  if (runs == 0) return;
  state.counters["first_start_ms"] = first / runs * 1e3;
  state.counters["later_start_ms"] = later / runs * 1e3;
  state.counters["first/later"] = first / later;
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace wisp
