// The physics stress scene: a floor, 200 dynamic boxes dropped in layers, 50 trigger volumes and
// 20 kinematic sweepers circling through them, built once through the game's physics layer and
// once as the same bodies in a bare Bullet world. TimeBoth steps the two in turn and returns the
// seconds per step of each. Used by the benchmark program and by the stand-alone stress program
// that also runs in the browser's WebAssembly engine.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace wisp::stress {

// Places both sets of bodies with the same functions of index and step, so the two scenes start
// alike and their sweepers follow equal paths. OurScene fills the shared SceneManager, while
// BareScene owns its Bullet objects. Each keeps its own step counter and, per step, first moves
// the sweepers and then runs the physics. TimeBoth drives the two in lockstep and adds up clock
// readings. A size, friction or count changed in one scene has to change in the other, or the
// times no longer compare.
inline constexpr int kDynamic = 200, kTriggers = 50, kSweepers = 20;
inline constexpr int kWarmSteps = 25, kTimedSteps = 100;
inline constexpr float kDt = 0.02f;

// Five layers of 40, each 8 columns by 5 rows, shifted 0.3 in x per layer so that crates land
// off-centre on those below. Crate 93 is layer 2, cell 13 (column 5, row 1), at (2.1, 5, -1.5).
inline Vec3 DynamicStart(int i) {
  const int layer = i / 40, cell = i % 40;
  return {-6.0f + 1.5f * static_cast<float>(cell % 8) + 0.3f * static_cast<float>(layer),
          1.0f + 2.0f * static_cast<float>(layer), -3.0f + 1.5f * static_cast<float>(cell / 8)};
}

inline Vec3 TriggerPlace(int i) {
  const float a = 6.2831853f * static_cast<float>(i) / kTriggers;
  // Five rings, 4 to 12 out, take the zones in turn: zone 7 gets 4 + 2 * 2 = 8.
  const float r = 4.0f + static_cast<float>(i % 5) * 2.0f;
  return {r * std::cos(a), 1.0f, r * std::sin(a)};
}

// Sweeper i circles at radius 4..13 m, 3 m/s.
inline Vec3 SweeperAt(int i, int step) {
  const float r = 4.0f + static_cast<float>(i % 10);
  // Dividing the speed by the radius gives the angular rate, so each sweeper covers 0.06 m of arc
  // per step on any circle. Sweepers 0 and 10 share radius 4 but start 9 radians apart, and keep
  // that gap.
  const float a = static_cast<float>(i) * 0.9f + 3.0f / r * kDt * static_cast<float>(step);
  return {r * std::cos(a), 0.5f, r * std::sin(a)};
}

// Bullet scales velocity by (1 - damping)^dt each step; this solves for the damping that makes
// that factor 1 / (1 + drag * kDt). A drag of 0.05 gives 1 - 1.001^-50, about 0.0488.
inline float DampingFor(float drag) { return 1.0f - std::pow(1.0f + drag * kDt, -1.0f / kDt); }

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
    floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});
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
      box.SetSize(Vec3(2));
      box.SetIsTrigger(true);
      o.AddComponent<TriggerCounter>();
    }
    for (int i = 0; i < kSweepers; ++i) {
      Object& o = Object::Create("Sweeper");
      o.transform().SetPosition(SweeperAt(i, 0));
      o.AddComponent<BoxCollider>();
      Rigidbody& rb = o.AddComponent<Rigidbody>();
      rb.SetIsKinematic(true);
      sweepers.push_back(&rb);
    }
  }
  // Empties the whole shared scene, including objects made by others, so the sweepers pointers end
  // here too.
  ~OurScene() { SceneManager::Get().DestroyAll(); }

  void Step() {
    ++step;
    for (int i = 0; i < kSweepers; ++i) sweepers[i]->MovePosition(SweeperAt(i, step));
    // No step length is passed, so the layer's own step has to equal kDt for both scenes to cover
    // the same time.
    Physics::Simulate();
  }
};

// ---- The same bodies in a bare Bullet world.

struct BareScene {
  // The world holds pointers to the four members above it, so they must be declared first: they
  // are then built before it and destroyed after it.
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
      // With forced bounds updates off, Bullet skips sleeping objects when it renews bounds, so
      // the floor and zones cost nothing there.
      o->forceActivationState(ISLAND_SLEEPING);
      // Bullet pairs two objects only if each one's mask holds the other's group. Zones thus meet
      // crates and sweepers, but not the floor or one another.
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
      // Mass 0 marks the body static. The flag is swapped before addRigidBody, which leaves static
      // bodies out of its list of moving ones.
      body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
      body->forceActivationState(DISABLE_DEACTIVATION);
      const Vec3 p = SweeperAt(i, 0);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // Bullet derives a kinematic body's velocity from the change since this transform. Left at
      // the origin, sweeper 0 would enter its first step at about 4.03 / 0.02 = 200 m/s instead of
      // 3.
      body->setInterpolationWorldTransform(body->getWorldTransform());
      world.addRigidBody(body.get(), kKinematicGroup, kDynamicGroup | kTriggerGroup);
      sweepers.push_back(body.get());
      bodies.push_back(std::move(body));
    }
  }
  ~BareScene() {
    // The vectors free their objects before the world member is destroyed, so each object must
    // leave the world here first.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
  }

  void Step() {
    ++step;
    for (int i = 0; i < kSweepers; ++i) {
      const Vec3 p = SweeperAt(i, step);
      sweepers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
    // Zero substeps makes Bullet take one step of exactly kDt; otherwise it would cut time into
    // its default 1/60 s steps, sometimes two per call.
    world.stepSimulation(kDt, 0);
  }
};

// Seconds per step of each scene over a window of steps, after a warm-up. The two take turns
// step by step, so a change in the machine's load falls on both alike.
struct StepTimes {
  double ours = 0, bare = 0;
};

inline StepTimes TimeBoth() {
  OurScene ours;
  BareScene bare;
  // Half a simulated second: an unhindered crate of the lowest layer falls its 0.5 m in about 0.32
  // s, so timing starts with contacts already present.
  for (int i = 0; i < kWarmSteps; ++i) {
    ours.Step();
    bare.Step();
  }
  using Clock = std::chrono::steady_clock;
  StepTimes t;
  for (int i = 0; i < kTimedSteps; ++i) {
    const auto a = Clock::now();
    ours.Step();
    // One reading ends the first interval and starts the second, so no time falls between them.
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

}  // namespace wisp::stress
