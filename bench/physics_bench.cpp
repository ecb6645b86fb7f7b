// Physics benchmarks. The stress scene: a floor, 200 dynamic boxes dropped in layers, 50 trigger
// volumes and 20 kinematic sweepers circling through them. One step through the game's physics
// layer (sync, Bullet step, write-back, pair tracking, reports) is timed against a bare Bullet
// world holding the same bodies, in the same run; the ratio is reported as "ours/bare".
// Also: OverlapSphere among 1,000 colliders, and the same query on bare Bullet.
//
//   scripts/build build/rel Release && ./build/rel/wisp_bench --benchmark_filter=Physics
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "physics_stress_scene.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace wisp {
namespace {

using namespace stress;

void BM_PhysicsStressStep(benchmark::State& state) {
  Physics::ResetSettings();  // the world exists and its friction rule applies to both scenes
  double ours = 0, bare = 0;
  int runs = 0;
  for (auto _ : state) {
    const StepTimes t = TimeBoth();
    ours += t.ours;
    bare += t.bare;
    ++runs;
    state.SetIterationTime(t.ours);
  }
  state.counters["ours_us"] = ours / runs * 1e6;
  state.counters["bare_us"] = bare / runs * 1e6;
  state.counters["ours/bare"] = ours / bare;
}
BENCHMARK(BM_PhysicsStressStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(12);

// ---- OverlapSphere among 1,000 colliders.

Vec3 GridPlace(int i) {
  return {2.0f * static_cast<float>(i % 10), 2.0f * static_cast<float>((i / 10) % 10), 2.0f * static_cast<float>(i / 100)};
}

Vec3 ProbeAt(int i) {
  const int k = i * 7919 % 1000;
  return GridPlace(k) + Vec3(0.7f, 0.9f, 1.1f);
}

void BM_PhysicsOverlapSphere1000(benchmark::State& state) {
  Physics::ResetSettings();
  for (int i = 0; i < 1000; ++i) {
    Object& o = Object::Create("Block");
    o.transform().SetPosition(GridPlace(i));
    o.AddComponent<BoxCollider>();
  }
  Physics::SyncTransforms();
  std::vector<Ref<Collider>> hits;
  int i = 0;
  size_t found = 0;
  for (auto _ : state) {
    Physics::OverlapSphereNonAlloc(ProbeAt(i++), 1.5f, hits);
    found += hits.size();
  }
  state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  SceneManager::Get().DestroyAll();
}
BENCHMARK(BM_PhysicsOverlapSphere1000);

// The same with one block moved by code before each query: the query first catches up with it.
void BM_PhysicsOverlapSphere1000AfterAMove(benchmark::State& state) {
  Physics::ResetSettings();
  Object* moved = nullptr;
  for (int i = 0; i < 1000; ++i) {
    Object& o = Object::Create("Block");
    o.transform().SetPosition(GridPlace(i));
    o.AddComponent<BoxCollider>();
    moved = &o;
  }
  Physics::SyncTransforms();
  std::vector<Ref<Collider>> hits;
  int i = 0;
  for (auto _ : state) {
    moved->transform().SetPosition(GridPlace(999) + Vec3(0, 0.01f * static_cast<float>(i % 2), 0));
    Physics::OverlapSphereNonAlloc(ProbeAt(i++), 1.5f, hits);
  }
  SceneManager::Get().DestroyAll();
}
BENCHMARK(BM_PhysicsOverlapSphere1000AfterAMove);

struct CountContacts : btCollisionWorld::ContactResultCallback {
  int count = 0;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    ++count;
    return 0;
  }
};

void BM_PhysicsOverlapSphere1000Bare(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (int i = 0; i < 1000; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&box);
    const Vec3 p = GridPlace(i);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  btSphereShape sphere(1.5f);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  int i = 0;
  for (auto _ : state) {
    const Vec3 p = ProbeAt(i++);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    CountContacts hits;
    world.contactTest(&probe, hits);
    benchmark::DoNotOptimize(hits.count);
  }
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_PhysicsOverlapSphere1000Bare);

}  // namespace
}  // namespace wisp
