// Physics benchmarks. The stress scene: a floor, 200 dynamic boxes dropped in layers, 50 trigger
// volumes and 20 kinematic sweepers circling through them. One step through the game's physics
// layer (sync, Bullet step, write-back, pair tracking, reports) is timed against a bare Bullet
// world holding the same bodies, in the same run; the ratio is reported as "ours/bare".
// Also: OverlapSphere among 1,000 colliders, and the same query on bare Bullet.
//
//   scripts/build build/rel Release && ./build/rel/wisp_bench --benchmark_filter=Physics
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace wisp {
namespace {

constexpr int kDynamic = 200, kTriggers = 50, kSweepers = 20;
constexpr int kWarmSteps = 25, kTimedSteps = 100;
constexpr float kDt = 0.02f;

Vec3 DynamicStart(int i) {
  const int layer = i / 40, cell = i % 40;
  return {-6.0f + 1.5f * static_cast<float>(cell % 8) + 0.3f * static_cast<float>(layer),
          1.0f + 2.0f * static_cast<float>(layer), -3.0f + 1.5f * static_cast<float>(cell / 8)};
}

Vec3 TriggerPlace(int i) {
  const float a = 6.2831853f * static_cast<float>(i) / kTriggers;
  const float r = 4.0f + static_cast<float>(i % 5) * 2.0f;
  return {r * std::cos(a), 1.0f, r * std::sin(a)};
}

// Sweeper i circles at radius 4..13 m, 3 m/s.
Vec3 SweeperAt(int i, int step) {
  const float r = 4.0f + static_cast<float>(i % 10);
  const float a = static_cast<float>(i) * 0.9f + 3.0f / r * kDt * static_cast<float>(step);
  return {r * std::cos(a), 0.5f, r * std::sin(a)};
}

float DampingFor(float drag) { return 1.0f - std::pow(1.0f + drag * kDt, -1.0f / kDt); }

// ---- The scene through the game's layer.

class TriggerCounter : public Component {
 public:
  int enters = 0, stays = 0, exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

struct OurScene {
  std::vector<Rigidbody*> sweepers;
  int step = 0;

  OurScene() {
    Object& floor = Object::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {60, 1, 60};
    for (int i = 0; i < kDynamic; ++i) {
      Object& o = Object::Create("Crate");
      o.transform().SetPosition(DynamicStart(i));
      o.AddComponent<BoxCollider>();
      o.AddComponent<Rigidbody>();
    }
    for (int i = 0; i < kTriggers; ++i) {
      Object& o = Object::Create("Zone");
      o.transform().SetPosition(TriggerPlace(i));
      auto& box = o.AddComponent<BoxCollider>();
      box.size = Vec3(2);
      box.isTrigger = true;
      o.AddComponent<TriggerCounter>();
    }
    for (int i = 0; i < kSweepers; ++i) {
      Object& o = Object::Create("Sweeper");
      o.transform().SetPosition(SweeperAt(i, 0));
      o.AddComponent<BoxCollider>();
      Rigidbody& rb = o.AddComponent<Rigidbody>();
      rb.isKinematic = true;
      sweepers.push_back(&rb);
    }
  }
  ~OurScene() { SceneManager::Get().DestroyAll(); }

  void Step() {
    ++step;
    for (int i = 0; i < kSweepers; ++i) sweepers[i]->MovePosition(SweeperAt(i, step));
    Physics::Simulate();
  }
};

// ---- The same bodies in a bare Bullet world.

struct BareScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(30, 0.5f, 30)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape zoneShape{btVector3(1, 1, 1)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> sweepers;
  int step = 0;

  // Filter groups that make the same pairs as the game's layer.
  enum : int { kDynamicGroup = 1, kStaticGroup = 2, kTriggerGroup = 4, kKinematicGroup = 8 };

  BareScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    auto addStatic = [&](btCollisionShape* shape, const btVector3& at, bool trigger) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
      o->setFriction(0.6f);
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      o->forceActivationState(ISLAND_SLEEPING);
      if (trigger) world.addCollisionObject(o.get(), kTriggerGroup, kDynamicGroup | kKinematicGroup);
      else world.addCollisionObject(o.get(), kStaticGroup, kDynamicGroup);
      statics.push_back(std::move(o));
    };
    addStatic(&floorShape, btVector3(0, -0.5f, 0), false);
    for (int i = 0; i < kDynamic; ++i) {
      btVector3 inertia;
      boxShape.calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
      info.m_friction = 0.6f;
      info.m_linearSleepingThreshold = 0.1f;
      info.m_angularSleepingThreshold = 0.1f;
      info.m_angularDamping = DampingFor(0.05f);
      auto body = std::make_unique<btRigidBody>(info);
      const Vec3 p = DynamicStart(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world.addRigidBody(body.get(), kDynamicGroup, ~0);
      bodies.push_back(std::move(body));
    }
    for (int i = 0; i < kTriggers; ++i) {
      const Vec3 p = TriggerPlace(i);
      addStatic(&zoneShape, btVector3(p.x, p.y, p.z), true);
    }
    for (int i = 0; i < kSweepers; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &boxShape, btVector3(0, 0, 0));
      info.m_friction = 0.6f;
      auto body = std::make_unique<btRigidBody>(info);
      body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
      body->forceActivationState(DISABLE_DEACTIVATION);
      const Vec3 p = SweeperAt(i, 0);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setInterpolationWorldTransform(body->getWorldTransform());
      world.addRigidBody(body.get(), kKinematicGroup, kDynamicGroup | kTriggerGroup);
      sweepers.push_back(body.get());
      bodies.push_back(std::move(body));
    }
  }
  ~BareScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
  }

  void Step() {
    ++step;
    for (int i = 0; i < kSweepers; ++i) {
      const Vec3 p = SweeperAt(i, step);
      sweepers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
    world.stepSimulation(kDt, 0);
  }
};

// Seconds per step of each scene over a window of steps, after a warm-up. The two take turns
// step by step, so a change in the machine's load falls on both alike.
struct StepTimes {
  double ours = 0, bare = 0;
};

StepTimes TimeBoth() {
  OurScene ours;
  BareScene bare;
  for (int i = 0; i < kWarmSteps; ++i) {
    ours.Step();
    bare.Step();
  }
  using Clock = std::chrono::steady_clock;
  StepTimes t;
  for (int i = 0; i < kTimedSteps; ++i) {
    const auto a = Clock::now();
    ours.Step();
    const auto b = Clock::now();
    bare.Step();
    const auto c = Clock::now();
    t.ours += std::chrono::duration<double>(b - a).count();
    t.bare += std::chrono::duration<double>(c - b).count();
  }
  t.ours /= kTimedSteps;
  t.bare /= kTimedSteps;
  return t;
}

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
