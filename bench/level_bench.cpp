// The cost of playing the shipped levels: a frame of each level while its bot plays it (the
// busiest sets the budget), against the bare physics step of the same scene; and going to the
// next level from the results screen, from the press to the first frame of the new level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "core/game_manager.h"
#include "core/level_view.h"
#include "core/results_manager.h"
#include "game_app.h"
#include "input_script.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/time/player_loop.h"
#include "platform/ui/ui.h"

namespace {

namespace fs = std::filesystem;
using namespace wisp;

constexpr double kFrame = 1.0 / 60;

// A headless game on a fresh data folder, started at a given level template.
class Game {
 public:
  Game(int templateNumber, bool editor) : data_(fs::temp_directory_path() / "wisp_bench_levels") {
    fs::remove_all(data_);
    quiet_ = Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error);
    Options options;
    options.headless = true;
    options.editor = editor;
    options.dataDir = data_.string();
    options.seed = 3;
    options.setPrefs = {{GameManager::kPrefabIndexKey, std::to_string(templateNumber - 1)}};
    ok_ = StartGame(options, error_);
    for (int i = 0; ok_ && i < 10 && SceneManager::Get().activeScene().buildIndex() != 1; ++i) PlayerLoop::RunFrame(kFrame);
  }
  ~Game() {
    if (ok_) StopGame();
    Log::RemoveSink(quiet_);
    fs::remove_all(data_);
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  fs::path data_;
  int quiet_ = 0;
  bool ok_ = false;
  std::string error_;
};

std::optional<InputScript> Bot(int templateNumber) {
  char name[32];
  std::snprintf(name, sizeof name, "Level_%03d.json", templateNumber);
  std::string error;
  return LoadInputScript(fs::path(WISP_CONTENT_DIR) / "Bots" / name, error);
}

// One iteration is one frame of the level as its bot plays it, from the scene load on; the run
// covers the whole bot (15 s of play). Counters: live components, and the bare physics step of
// the scene as it is at the end.
void BM_LevelFrameWhilePlayed(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Game game(level, /*editor=*/false);
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  auto script = Bot(level);
  if (!script) {
    state.SkipWithError("no bot");
    return;
  }
  InputScriptPlayer player(std::move(*script));
  int frame = 0;
  size_t components = 0;
  for (auto _ : state) {
    player.ApplyDue(frame++);
    PlayerLoop::RunFrame(kFrame);
    components = std::max(components, SceneManager::Get().allComponents().size());
  }
  constexpr int kSteps = 200;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) Physics::Simulate();
  const double stepUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / kSteps;
  state.counters["components"] = static_cast<double>(components);
  state.counters["physicsStep_us"] = stepUs;
}
BENCHMARK(BM_LevelFrameWhilePlayed)->DenseRange(1, 14)->Iterations(900)->Unit(benchmark::kMicrosecond);

// From pressing Next on the win screen to the end of the first frame of the next level (editor
// run: no interstitial in between). The level reloaded is the template given.
void BM_NextLevelFromResultsToFirstFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Game game(level - 1, /*editor=*/true);
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Prefs::SetInt(GameManager::kLevelIndexKey, 0);  // the progress panel, never the offer
    Prefs::SetInt(GameManager::kPrefabIndexKey, level - 2);
    GameManager::get()->resultsManager->ShowResultsScreen(true);
    PlayerLoop::RunFrame(kFrame);  // the win screen starts
    state.ResumeTiming();
    if (!UI::PressButton("nextLevelButton")) {
      state.SkipWithError("the next button could not be pressed");
      break;
    }
    PlayerLoop::RunFrame(kFrame);  // the press; the scene reloads at the end of the frame
    PlayerLoop::RunFrame(kFrame);  // the first frame of the new level
    benchmark::DoNotOptimize(GameManager::get()->currentLevel.get());
  }
}
BENCHMARK(BM_NextLevelFromResultsToFirstFrame)->Arg(2)->Arg(7)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
