// Possession benchmarks, on the shipped ghost template dressed in the catalogue's current skin.
// - The ghost's search (FindNearbyElements) in a 60 × 60 level holding 10, 100 or 1,000
//   possessable balls, three of them always within reach: the sphere overlap culls, so the cost
//   should stay nearly flat while the count grows a hundredfold (the time per search).
// - One whole frame (one physics step, every Update, the tweens) of a stress level where 200
//   possessables crowd the ghost's reach, each running its outline logic, timed against the same
//   frame with no possessables ("stress/empty").
//
//   scripts/build build/rel Release && ./build/rel/wisp_bench --benchmark_filter=Possession
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "core/game_data_manager.h"
#include "core/game_manager.h"
#include "core/level_view.h"
#include "ghost/ghost_character.h"
#include "ghost/possessable.h"
#include "platform/device/application.h"
#include "platform/fx/outline.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "quiet_log.h"

namespace wisp {
namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// A game manager with an empty level, the catalogue, a floor and the ghost at the origin.
class BenchLevel {
 public:
  BenchLevel() {
    Application::SetPersistentDataPath("/nonexistent/wisp-possession-bench");
    Physics::ResetSettings();
    Object::Create("Level").AddComponent<LevelView>();
    GameManager& manager = Object::Create("Game Manager").AddComponent<GameManager>();
    GameDataManager::AutoInit();
    Object& floor = Object::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({80, 1, 80});
    const Prefab* ghostTemplate = Resources::Load("Ghost/Ghost");
    ghost = ghostTemplate ? Instantiate(*ghostTemplate)->GetComponent<GhostCharacter>() : nullptr;
    manager.currentMainCharacter = ghost;
  }
  ~BenchLevel() {
    SceneManager::Get().DestroyAll();
    SequenceScheduler::Get().Clear();
    Tweens::Reset();
    Time::Reset();
  }
  static Possessable& Ball(const Vec3& at) {
    Object& o = Object::Create("Ball");
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>().SetRadius(0.08f);
    o.AddComponent<Outline>();
    return o.AddComponent<Possessable>();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) PlayerLoop::RunFrame(kStep);
  }

  GhostCharacter* ghost = nullptr;
};

void BM_PossessionSearch(benchmark::State& state) {
  QuietLog quiet;
  const int count = static_cast<int>(state.range(0));
  BenchLevel level;
  if (!level.ghost) {
    state.SkipWithError("no ghost template");
    return;
  }
  Random::InitState(7);
  // Three in reach of the search sphere (radius 1 about (0, 0.5, 0)), the rest anywhere.
  BenchLevel::Ball({0.7f, 0.5f, 0});
  BenchLevel::Ball({-0.6f, 0.8f, 0.3f});
  BenchLevel::Ball({0, 0.4f, 0.75f});
  for (int i = 3; i < count; ++i)
    BenchLevel::Ball({Random::Range(-30.0f, 30.0f), Random::Range(0.1f, 2.0f), Random::Range(-30.0f, 30.0f)});
  BenchLevel::Frames(3);
  size_t found = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(level.ghost->FindNearbyElements());
    found += level.ghost->possessableList.size();
  }
  state.counters["in_reach"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PossessionSearch)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Seconds per frame of a level with `crowd` possessables packed around the ghost, outside its
// body: on shells 0.45 to 0.95 from its axis, heights 0.05 to 1.
double FrameSeconds(int crowd, int frames) {
  BenchLevel level;
  if (!level.ghost) return 0;
  for (int i = 0; i < crowd; ++i) {
    const float a = 2.399963f * static_cast<float>(i);  // golden angle: an even spread
    const float r = 0.45f + 0.5f * static_cast<float>(i % 10) / 9.0f;
    const float y = 0.05f + 0.95f * static_cast<float>((i * 7) % 20) / 19.0f;
    BenchLevel::Ball({r * std::cos(a), y, r * std::sin(a)});
  }
  BenchLevel::Frames(10);
  const auto start = std::chrono::steady_clock::now();
  BenchLevel::Frames(frames);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count() / frames;
}

void BM_PossessionStressFrame(benchmark::State& state) {
  QuietLog quiet;
  constexpr int kFrames = 50;
  double stress = 0, empty = 0;
  int runs = 0;
  for (auto _ : state) {
    const double s = FrameSeconds(200, kFrames);
    const double e = FrameSeconds(0, kFrames);
    state.SetIterationTime(s);
    stress += s;
    empty += e;
    ++runs;
  }
  state.counters["stress_us"] = stress / runs * 1e6;
  state.counters["empty_us"] = empty / runs * 1e6;
  state.counters["stress/empty"] = empty > 0 ? stress / empty : 0;
}
BENCHMARK(BM_PossessionStressFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
}  // namespace wisp
