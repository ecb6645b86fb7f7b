// Reloading the game scene with level 001 (what every next level, retry and mode switch costs),
// against reading and parsing the two content files alone.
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

void BM_ReloadGameSceneWithLevel001(benchmark::State& state) {
  using namespace wisp;
  const fs::path data = fs::temp_directory_path() / "wisp_bench_reload";
  fs::remove_all(data);
  const int quiet = Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error);
  Options options;
  options.headless = true;
  options.dataDir = data.string();
  std::string error;
  if (!StartGame(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 5; ++i) PlayerLoop::RunFrame(1.0 / 60);
  for (auto _ : state) {
    GameManager::get()->RestartLevel();
    SceneManager::Get().EndOfFrame();  // the reload happens at the end of the frame
    benchmark::DoNotOptimize(GameManager::get()->currentLevel.get());
  }
  StopGame();
  Log::RemoveSink(quiet);
  fs::remove_all(data);
}
BENCHMARK(BM_ReloadGameSceneWithLevel001)->Unit(benchmark::kMicrosecond);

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
