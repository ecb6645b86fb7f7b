// Building a level of 100,000 objects from its template and destroying it again: what entering
// and leaving a very large level costs, apart from everything else a reload does. Flat (every
// object a child of the level root) and grouped (a thousand groups of a hundred); and levels of
// 1,000, 10,000 and 100,000 boxes with colliders, built into the physics world and taken out of it
// again, whose time per object stays the same while both stay linear; and the same with every box
// a body resting on one floor, stepped once, so that each has a pair and a place among Bullet's
// moving bodies.
#include <benchmark/benchmark.h>

#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"

namespace {

using namespace wisp;

constexpr int kObjects = 100000;

enum class Kind { Shape, Solid, Body };

Json Box(int i, Kind kind = Kind::Shape) {
  Json components = Json::array({Json{{"type", "ShapeRenderer"}, {"shape", "Box"}}});
  if (kind != Kind::Shape) components.push_back(Json{{"type", "BoxCollider"}, {"size", {0.8, 0.8, 0.8}}});
  if (kind == Kind::Body) components.push_back(Json{{"type", "Rigidbody"}});
  // Bodies rest on the floor's top face, at y = 0.
  const double y = kind == Kind::Body ? 0.4 : 0;
  return Json{{"name", "Box " + std::to_string(i)}, {"position", {i % 100, y, i / 100}}, {"components", components}};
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

// `count` boxes with colliders, in groups of a hundred; bodies get a floor under them all.
Prefab SolidLevel(int count, Kind kind = Kind::Solid) {
  Json root{{"name", "Solid Level"}, {"children", Json::array()}};
  if (kind == Kind::Body) {
    const double rows = count / 100;
    root["children"].push_back(Json{{"name", "Floor"},
                                    {"position", {49.5, -0.5, rows / 2}},
                                    {"components", {{{"type", "BoxCollider"}, {"size", {110, 1, rows + 10}}}}}});
  }
  for (int g = 0; g < count / 100; ++g) {
    Json group{{"name", "Group " + std::to_string(g)}, {"children", Json::array()}};
    for (int i = 0; i < 100; ++i) group["children"].push_back(Box(g * 100 + i, kind));
    root["children"].push_back(std::move(group));
  }
  return Prefab("Bench/Solid Level", "Solid Level.json", std::move(root));
}

void PerObject(benchmark::State& state, int count) {
  state.counters["us_per_object"] =
      benchmark::Counter(count * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Built and synced into the physics world (every collider's Bullet object made), timed.
void BM_BuildSolidLevel(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Prefab level = SolidLevel(count);
  for (auto _ : state) {
    Object* root = Build(level);
    Physics::SyncTransforms();
    state.PauseTiming();
    SceneManager::Get().DestroyImmediate(*root);
    Physics::SyncTransforms();
    state.ResumeTiming();
  }
  PerObject(state, count);
}
BENCHMARK(BM_BuildSolidLevel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Destroyed, with every collider taken out of the physics world, timed.
void BM_DestroySolidLevel(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Prefab level = SolidLevel(count);
  for (auto _ : state) {
    state.PauseTiming();
    Object* root = Build(level);
    Physics::SyncTransforms();
    state.ResumeTiming();
    SceneManager::Get().DestroyImmediate(*root);
    Physics::SyncTransforms();
  }
  PerObject(state, count);
}
BENCHMARK(BM_DestroySolidLevel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Built, synced and stepped once (each body finds its pair with the floor), timed.
void BM_BuildLevelOfBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Prefab level = SolidLevel(count, Kind::Body);
  for (auto _ : state) {
    Object* root = Build(level);
    Physics::Simulate();
    state.PauseTiming();
    SceneManager::Get().DestroyImmediate(*root);
    Physics::SyncTransforms();
    state.ResumeTiming();
  }
  PerObject(state, count);
}
BENCHMARK(BM_BuildLevelOfBodies)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Stepped once, then destroyed with every body and its pair taken out of the physics world, timed.
void BM_DestroyLevelOfBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Prefab level = SolidLevel(count, Kind::Body);
  for (auto _ : state) {
    state.PauseTiming();
    Object* root = Build(level);
    Physics::Simulate();
    state.ResumeTiming();
    SceneManager::Get().DestroyImmediate(*root);
    Physics::SyncTransforms();
  }
  PerObject(state, count);
}
BENCHMARK(BM_DestroyLevelOfBodies)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
