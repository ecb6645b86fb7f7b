// Reloading the game scene with level 001 (what every next level, retry and mode switch costs),
// against reading and parsing the two content files alone; and the same reload with a level of
// level 001 plus 1,000, 10,000 and 100,000 more objects, where tearing the old level down and
// building the new one dominate; and with solid boxes (each with a collider, apart from one
// another), where the physics world's build at the first frame and teardown come in too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_manager.h"
#include "core/level_view.h"
#include "game_app.h"
#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Level 001 with `extra` more objects, grouped a hundred to a group, written to `file`. Solid
// groups stand side by side; the others all at one place.
void WriteBigLevel001(const fs::path& file, int extra, bool solid) {
  wisp::Json level = wisp::Json::parse(ReadText(fs::path(WISP_CONTENT_DIR) / "Resources/Levels/Level_001.json"),
                                       nullptr, true, true);
  wisp::Json components{{{"type", "ShapeRenderer"}, {"shape", "Box"}}};
  if (solid) components.push_back({{"type", "BoxCollider"}, {"size", {0.8, 0.8, 0.8}}});
  for (int g = 0; g < extra / 100; ++g) {
    const wisp::Json at = solid ? wisp::Json{(g % 32) * 12, -50, (g / 32) * 12} : wisp::Json{0, -50, 0};
    wisp::Json group{{"name", "Bulk " + std::to_string(g)}, {"position", at}, {"children", wisp::Json::array()}};
    for (int i = 0; i < 99; ++i)
      group["children"].push_back({{"name", "Box"}, {"position", {i % 10, 0, i / 10}}, {"components", components}});
    level["children"].push_back(std::move(group));
  }
  std::ofstream(file) << level.dump();
}

void ReloadGameScene(benchmark::State& state, int extraObjects, bool solid = false) {
  using namespace wisp;
  const fs::path data = fs::temp_directory_path() / "wisp_bench_reload";
  fs::remove_all(data);
  fs::create_directories(data);
  const int quiet = Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error);
  Options options;
  options.headless = true;
  options.dataDir = data.string();
  if (extraObjects > 0) {
    options.level = (data / "Big_Level_001.json").string();
    WriteBigLevel001(*options.level, extraObjects, solid);
  }
  std::string error;
  if (!StartGame(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 5; ++i) PlayerLoop::RunFrame(1.0 / 60);
  for (auto _ : state) {
    GameManager::get()->RestartLevel();
    SceneManager::Get().EndOfFrame();  // the reload happens at the end of the frame
    if (solid) PlayerLoop::RunFrame(1.0 / 60);  // its first frame builds the physics world
    benchmark::DoNotOptimize(GameManager::get()->currentLevel.get());
  }
  const double objects = static_cast<double>(SceneManager::Get().allObjects().size());
  state.counters["objects"] = objects;
  // The same per object at every size while build and teardown stay linear.
  state.counters["us_per_object"] =
      benchmark::Counter(objects * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  StopGame();
  Log::RemoveSink(quiet);
  fs::remove_all(data);
}

void BM_ReloadGameSceneWithLevel001(benchmark::State& state) { ReloadGameScene(state, 0); }
BENCHMARK(BM_ReloadGameSceneWithLevel001)->Unit(benchmark::kMicrosecond);

// 1,000, 10,000 and 100,000 more objects, in one process: the per-object time shows linearity.
void BM_ReloadGameSceneWithLevel001AndMoreObjects(benchmark::State& state) {
  ReloadGameScene(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ReloadGameSceneWithLevel001AndMoreObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with solid boxes: each reload also takes the old colliders out of the physics world and
// builds the new ones in the first frame.
void BM_ReloadGameSceneWithLevel001AndMoreSolidObjects(benchmark::State& state) {
  ReloadGameScene(state, static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_ReloadGameSceneWithLevel001AndMoreSolidObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_ParseGameSceneAndLevel001Files(benchmark::State& state) {
  const fs::path content(WISP_CONTENT_DIR);
  for (auto _ : state) {
    auto scene = wisp::Json::parse(ReadText(content / "Scenes/Game.json"), nullptr, true, true);
    auto level = wisp::Json::parse(ReadText(content / "Resources/Levels/Level_001.json"), nullptr, true, true);
    benchmark::DoNotOptimize(scene);
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_ParseGameSceneAndLevel001Files)->Unit(benchmark::kMicrosecond);

}  // namespace
