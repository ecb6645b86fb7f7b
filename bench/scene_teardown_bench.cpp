// Building a level of 100,000 objects from its template and destroying it again: what entering
// and leaving a very large level costs, apart from everything else a reload does. Flat (every
// object a child of the level root) and grouped (a thousand groups of a hundred).
#include <benchmark/benchmark.h>

#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"

namespace {

using namespace wisp;

constexpr int kObjects = 100000;

Json Box(int i) {
  return Json{{"name", "Box " + std::to_string(i)},
              {"position", {i % 100, 0, i / 100}},
              {"components", Json::array({Json{{"type", "ShapeRenderer"}, {"shape", "Box"}}})}};
}

// A level root with kObjects objects under it, in groups of `groupSize` (0: no groups).
Prefab BigLevel(int groupSize) {
  Json root{{"name", "Big Level"}, {"children", Json::array()}};
  if (groupSize == 0) {
    for (int i = 0; i < kObjects; ++i) root["children"].push_back(Box(i));
  } else {
    for (int g = 0; g < kObjects / groupSize; ++g) {
      Json group{{"name", "Group " + std::to_string(g)}, {"children", Json::array()}};
      for (int i = 0; i < groupSize - 1; ++i) group["children"].push_back(Box(g * groupSize + i));
      root["children"].push_back(std::move(group));
    }
  }
  return Prefab("Bench/Big Level", "Big Level.json", std::move(root));
}

Object* Build(const Prefab& level) {
  InstantiateResult built = TryInstantiate(level, nullptr, false);
  if (built.root) SceneManager::Get().ActivateBuilt(*built.root);
  return built.root;
}

void BM_Build100kObjectLevel(benchmark::State& state) {
  const Prefab level = BigLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Object* root = Build(level);
    state.PauseTiming();
    SceneManager::Get().DestroyImmediate(*root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Build100kObjectLevel)->ArgName("group")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_Destroy100kObjectLevel(benchmark::State& state) {
  const Prefab level = BigLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Object* root = Build(level);
    state.ResumeTiming();
    SceneManager::Get().DestroyImmediate(*root);
  }
}
BENCHMARK(BM_Destroy100kObjectLevel)->ArgName("group")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// The whole scene going: what a reload does to the old level, with the level as the scene's
// objects rather than one subtree.
void BM_Unload100kObjectScene(benchmark::State& state) {
  const Prefab box("Bench/Box", "Box.json", Box(0));
  SceneManager& scenes = SceneManager::Get();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kObjects; ++i) Instantiate(box);
    state.ResumeTiming();
    scenes.DestroyAll();
  }
}
BENCHMARK(BM_Unload100kObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
