// Entering the ghost's house from the main menu (the game scene reloaded in the housing mode, up
// to the end of its first frame) against the next-level reload (the scene reloaded with the next
// template, to the end of its first frame). Both are timed in every iteration, alternately; the
// counters give each mean in microseconds and their ratio (the house should stay within 1.5×).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "core/game_manager.h"
#include "core/level_view.h"
#include "game_app.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Runs frames until the reload asked for has happened and the new scene has run its first frame.
template <class F>
double TimeReload(F ask) {
  using namespace wisp;
  const Clock::time_point start = Clock::now();
  ask();
  SceneManager::Get().EndOfFrame();  // the reload happens at the end of the frame
  PlayerLoop::RunFrame(1.0 / 60);
  return Micros(Clock::now() - start);
}

void BM_EnterHouseVsNextLevel(benchmark::State& state) {
  using namespace wisp;
  const fs::path data = fs::temp_directory_path() / "wisp_bench_house";
  fs::remove_all(data);
  const int quiet = Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error);
  Options options;
  options.headless = true;
  options.editor = true;
  options.dataDir = data.string();
  options.setPrefs = {{"CurrentLevelIndex", "8"}, {"HouseTutorialShown", "1"}};
  std::string error;
  if (!StartGame(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 5; ++i) PlayerLoop::RunFrame(1.0 / 60);
  double house = 0, next = 0;
  for (auto _ : state) {
    GameManager::SetCurrentPrefabIndex(0);
    next += TimeReload([] { GameManager::get()->GoToNextLevel(); });
    house += TimeReload([] { GameManager::get()->ReloadInHousingMode(); });
    GameManager::currentGameMode = GameMode::Normal;  // the next round starts from a level again
    benchmark::DoNotOptimize(GameManager::get()->currentLevel.get());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["house_us"] = house / n;
  state.counters["next_level_us"] = next / n;
  state.counters["house_over_next"] = next > 0 ? house / next : 0;
  StopGame();
  Log::RemoveSink(quiet);
  fs::remove_all(data);
}
BENCHMARK(BM_EnterHouseVsNextLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
