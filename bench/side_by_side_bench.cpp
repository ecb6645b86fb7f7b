// Side by side with raw Bullet. The stress level is built as a game level (game manager, level
// view, the shipped ghost searching for possessables every frame, the shipped little coins with
// their pickup triggers, 200 possessable balls, 50 trigger zones, a floor), and the same bodies
// are copied, setting for setting, into a raw Bullet world of their own. The two are stepped in
// one process, taking turns every 50 frames for 600 frames each, so a change in the machine's load
// falls on both alike. The ghost stands for the first third and then walks to and fro; the raw world
// replays the ghost's poses, and moves its coins by the game coins' rule (a coin above the ghost
// drifts away from it), so both worlds carry the same pile. Counters: microseconds per frame of
// each and their ratio.
//
//   scripts/build build/release Release && ./build/release/wisp_bench --benchmark_filter=Side
// WISP_SIDE_FRAMES=N runs N frames instead (a short run to profile under callgrind).
// WISP_SIDE_COLLECT=game (or raw) has callgrind count only inside that world's Bullet steps:
//   WISP_SIDE_COLLECT=game valgrind --tool=callgrind --collect-atstart=no ./build/release/wisp_bench ...
// WISP_SIDE_TURN=N takes turns every N frames instead; 1 steps each world right after the other's
// frame, so neither finds its data where its own last frame left it in the caches.
// WISP_SIDE_RAW_SWEEP=N has the raw world read and write N MiB of other memory before each frame,
// as a game's frame works through its own data between steps (counted in bullet_us, not inside
// Bullet's step).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#ifndef CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_TOGGLE_COLLECT ((void)0)
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "allocation_count.h"
#include "core/game_data_manager.h"
#include "core/game_manager.h"
#include "core/level_view.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "ghost/possessable.h"
#include "platform/device/application.h"
#include "platform/fx/outline.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/world.h"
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

constexpr int kPossessables = 200, kZones = 50;
constexpr int kFrames = 600, kTurn = 50;

int PositiveFromEnv(const char* name, int fallback) {
  const char* env = std::getenv(name);
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : fallback;
}
int FramesToRun() { return PositiveFromEnv("WISP_SIDE_FRAMES", kFrames); }
int FramesPerTurn() { return PositiveFromEnv("WISP_SIDE_TURN", kTurn); }
size_t RawSweepBytes() { return static_cast<size_t>(PositiveFromEnv("WISP_SIDE_RAW_SWEEP", 0)) << 20; }
// Which world's Bullet steps callgrind counts, if either.
bool CollectsIn(const char* side) {
  const char* env = std::getenv("WISP_SIDE_COLLECT");
  return env && std::string(env) == side;
}
// WISP_SIDE_RAW_DRIFT=0 leaves the raw world's coins where physics alone takes them: a denser pile
// than the game's, with more pairs and awake bodies.
bool RawCoinsDrift() {
  const char* env = std::getenv("WISP_SIDE_RAW_DRIFT");
  return !env || std::atoi(env) != 0;
}
// WISP_SIDE_RAW_SCATTER=N leaves N bytes between the raw world's objects, as a game's others lie
// between its Bullet objects.
size_t RawScatter() {
  const char* env = std::getenv("WISP_SIDE_RAW_SCATTER");
  return env ? static_cast<size_t>(std::max(0, std::atoi(env))) : 0;
}
// WISP_SIDE_RAW_POOL=N gives the raw world's collision configuration pools of N contact manifolds
// and N pair algorithms (Bullet's default is 4,096 of each; past that they come from the heap).
btDefaultCollisionConstructionInfo RawPools() {
  btDefaultCollisionConstructionInfo info;
  const char* env = std::getenv("WISP_SIDE_RAW_POOL");
  if (const int n = env ? std::atoi(env) : 0; n > 0) {
    info.m_defaultMaxPersistentManifoldPoolSize = n;
    info.m_defaultMaxCollisionAlgorithmPoolSize = n;
  }
  return info;
}
constexpr int kStandingFrames = 200;
constexpr int kCountedSteps = 50;
constexpr double kStep = 0.02;  // one physics step per frame
constexpr float kReach = 8;     // the ghost's search radius: every ball is within it

// Coins on a sunflower spiral outside the ghost's walk, spread wider as their count grows.
Vec3 CoinStart(int i, int coins) {
  const float a = 2.39996f * static_cast<float>(i);
  const float spread = 6.0f * std::sqrt(static_cast<float>(coins) / 300.0f);
  const float r = 2.5f + spread * std::sqrt(static_cast<float>(i) / static_cast<float>(coins));
  return {r * std::cos(a), 0.6f + 0.4f * static_cast<float>(i % 4), r * std::sin(a)};
}

// Balls on rings 0.8 apart from 2.5 out, 0.75 apart along a ring: none touches another or the
// ghost's walk, so none is knocked into the ghost (a touch possesses it).
Vec3 BallPlace(int i) {
  float r = 2.5f;
  for (int perRing = 20; i >= perRing; perRing = static_cast<int>(6.2831853f * r / 0.75f)) {
    i -= perRing;
    r += 0.8f;
  }
  const int perRing = static_cast<int>(6.2831853f * r / 0.75f);
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(perRing) + r;
  return {r * std::cos(a), 0.3f, r * std::sin(a)};
}

Vec3 ZonePlace(int i) {
  const float a = 6.2831853f * static_cast<float>(i) / kZones;
  const float r = 3.0f + static_cast<float>(i % 5) * 1.5f;
  return {r * std::cos(a), 1.0f, r * std::sin(a)};
}

// The stick: still, then walking right, left twice as long, and right again, back to the start.
Vec2 StickAt(int frame) {
  if (frame < kStandingFrames) return Vec2(0);
  const int walk = (frame - kStandingFrames) * 4 / (kFrames - kStandingFrames);  // quarters
  return Vec2(walk == 1 || walk == 2 ? -0.12f : 0.12f, 0);
}

// ---- The game level, stepped through the whole player loop.

struct GameSide {
  explicit GameSide(int coins) {
    Application::SetPersistentDataPath("/nonexistent/wisp-side-by-side-bench");
    Physics::ResetSettings();
    Object::Create("Level").AddComponent<LevelView>();
    GameManager& manager = Object::Create("Game Manager").AddComponent<GameManager>();
    GameDataManager::AutoInit();
    Object& floor = Object::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});
    if (const Prefab* ghostTemplate = Resources::Load("Ghost/Ghost"))
      ghost = Instantiate(*ghostTemplate)->GetComponent<GhostCharacter>();
    if (!ghost) return;
    ghost->possessionRadius = kReach;
    manager.currentMainCharacter = ghost;
    movement = ghost->GetComponent<CharacterPlayerMovement>();
    body = ghost->GetComponent<Rigidbody>();
    const Prefab* coin = Resources::Load("Economy/Little Coin");
    if (!coin || !movement || !body) return;
    for (int i = 0; i < coins; ++i)
      if (Object* made = Instantiate(*coin, CoinStart(i, coins), Quat(1, 0, 0, 0)))
        if (Rigidbody* rb = made->GetComponent<Rigidbody>()) coinBodies.push_back(rb);
    for (int i = 0; i < kPossessables; ++i) {
      Object& ball = Object::Create("Ball");
      ball.transform().SetPosition(BallPlace(i));
      ball.AddComponent<Rigidbody>();
      ball.AddComponent<SphereCollider>().SetRadius(0.3f);
      ball.AddComponent<Outline>();
      ball.AddComponent<Possessable>().distanceToStartHighlighting = kReach;
    }
    for (int i = 0; i < kZones; ++i) {
      Object& zone = Object::Create("Zone");
      zone.transform().SetPosition(ZonePlace(i));
      BoxCollider& box = zone.AddComponent<BoxCollider>();
      box.SetSize(Vec3(2));
      box.SetIsTrigger(true);
    }
    Physics::SyncTransforms();  // every Bullet object built, for the raw copy
    ok = true;
  }
  ~GameSide() {
    SceneManager::Get().DestroyAll();
    SequenceScheduler::Get().Clear();
    Tweens::Reset();
    Time::Reset();
  }

  void Frame(int frame) {
    movement->GetInput(StickAt(frame));
    PlayerLoop::RunFrame(kStep);
    ghostPoses.push_back(MakeTransform(body->position(), body->rotation()));
    walked += glm::length(body->position() - last);
    last = body->position();
  }
  static btTransform MakeTransform(const Vec3& p, const Quat& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
  }

  bool ok = false;
  GhostCharacter* ghost = nullptr;
  CharacterPlayerMovement* movement = nullptr;
  Rigidbody* body = nullptr;
  std::vector<Rigidbody*> coinBodies;
  std::vector<btTransform> ghostPoses;  // after each game frame, replayed by the raw world
  float walked = 0;
  Vec3 last{0};
};

// ---- The same Bullet objects in a raw Bullet world of their own.

// The pairs any Bullet program with these objects would filter out: the filter groups, two parts
// of one body, a trigger with no body on either side, two solids with no dynamic body.
class RawPairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (o0->getUserIndex2() != 0 && o0->getUserIndex2() == o1->getUserIndex2()) return false;
    const int flags = o0->getUserIndex() | o1->getUserIndex();
    using namespace physics_detail;
    if (flags & kFlagTrigger) return (flags & kFlagHasBody) != 0;
    return (flags & kFlagDynamic) != 0;
  }
};

// A shape of the game's world rebuilt for the raw one, which outlives the game's colliders.
std::unique_ptr<btCollisionShape> CopyShape(const btCollisionShape& shape,
                                            std::vector<std::unique_ptr<btCollisionShape>>& children) {
  std::unique_ptr<btCollisionShape> copy;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
      break;
    case BOX_SHAPE_PROXYTYPE:
      copy = std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar r = capsule.getRadius(), h = 2 * capsule.getHalfHeight();
      if (capsule.getUpAxis() == 0) copy = std::make_unique<btCapsuleShapeX>(r, h);
      else if (capsule.getUpAxis() == 1) copy = std::make_unique<btCapsuleShape>(r, h);
      else copy = std::make_unique<btCapsuleShapeZ>(r, h);
      break;
    }
    case CONVEX_HULL_SHAPE_PROXYTYPE: {
      const auto& hull = static_cast<const btConvexHullShape&>(shape);
      auto points = std::make_unique<btConvexHullShape>(&hull.getUnscaledPoints()->getX(), hull.getNumPoints());
      points->setLocalScaling(hull.getLocalScaling());
      points->setMargin(hull.getMargin());
      copy = std::move(points);
      break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      auto parts = std::make_unique<btCompoundShape>(compound.getDynamicAabbTree() != nullptr, compound.getNumChildShapes());
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        children.push_back(CopyShape(*compound.getChildShape(i), children));
        parts->addChildShape(compound.getChildTransform(i), children.back().get());
      }
      copy = std::move(parts);
      break;
    }
    default: copy = std::make_unique<btSphereShape>(btScalar(0.05)); break;
  }
  return copy;
}

struct RawSide {
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // declared first: destroyed last
  std::vector<std::unique_ptr<char[]>> spacers;  // WISP_SIDE_RAW_SCATTER bytes between objects
  size_t scatter = RawScatter();
  btDefaultCollisionConfiguration config{RawPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  RawPairFilter filter;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // A trigger that rides on a body: placed at the body's pose times its offset after each step,
  // asleep while the body sleeps (awake, Bullet renews its bounds in the next step).
  struct Rider {
    btCollisionObject* object;
    const btRigidBody* body;
    btTransform offset;
  };
  std::vector<Rider> riders;
  btRigidBody* ghost = nullptr;
  std::unordered_map<const btCollisionObject*, btRigidBody*> bodyCopies;  // by the game's object
  // The coins, drifting as the game's do (unless WISP_SIDE_RAW_DRIFT=0).
  std::vector<btRigidBody*> coins;
  bool drift = false;
  std::vector<unsigned char> sweep = std::vector<unsigned char>(RawSweepBytes());  // WISP_SIDE_RAW_SWEEP

  // Copies every object of `from`, with shapes of its own.
  RawSide(btDiscreteDynamicsWorld& from, const btCollisionObject* ghostObject) {
    world.setGravity(from.getGravity());
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    std::unordered_map<int, btRigidBody*> bodiesById;
    std::vector<const btCollisionObject*> riderSources;
    const btCollisionObjectArray& all = from.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
      const btCollisionObject* o = all[i];
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      if (scatter) spacers.push_back(std::make_unique<char[]>(scatter));
      shapes.push_back(CopyShape(*o->getCollisionShape(), shapes));
      btCollisionShape* shape = shapes.back().get();
      std::unique_ptr<btCollisionObject> copy;
      if (const btRigidBody* rb = btRigidBody::upcast(o)) {
        const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, rb->getLocalInertia());
        info.m_friction = rb->getFriction();
        info.m_restitution = rb->getRestitution();
        info.m_linearDamping = rb->getLinearDamping();
        info.m_angularDamping = rb->getAngularDamping();
        info.m_linearSleepingThreshold = rb->getLinearSleepingThreshold();
        info.m_angularSleepingThreshold = rb->getAngularSleepingThreshold();
        info.m_startWorldTransform = rb->getWorldTransform();
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(rb->getCollisionFlags());
        body->setFlags(rb->getFlags());
        body->setLinearFactor(rb->getLinearFactor());
        body->setAngularFactor(rb->getAngularFactor());
        body->setCcdMotionThreshold(rb->getCcdMotionThreshold());
        body->setCcdSweptSphereRadius(rb->getCcdSweptSphereRadius());
        body->setUserIndex(rb->getUserIndex());
        body->setUserIndex2(rb->getUserIndex2());
        body->forceActivationState(rb->getActivationState());
        world.addRigidBody(body.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        body->setGravity(rb->getGravity());
        if (o == ghostObject) ghost = body.get();
        bodiesById[rb->getUserIndex2()] = body.get();
        bodyCopies[rb] = body.get();
        copy = std::move(body);
      } else {
        copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(shape);
        copy->setWorldTransform(o->getWorldTransform());
        copy->setInterpolationWorldTransform(o->getWorldTransform());
        copy->setFriction(o->getFriction());
        copy->setCollisionFlags(o->getCollisionFlags());
        copy->setUserIndex(o->getUserIndex());
        copy->setUserIndex2(o->getUserIndex2());
        copy->forceActivationState(o->getActivationState());
        world.addCollisionObject(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        if (o->getUserIndex2() != 0) riderSources.push_back(copy.get());
      }
      objects.push_back(std::move(copy));
    }
    for (const btCollisionObject* o : riderSources) {
      auto found = bodiesById.find(o->getUserIndex2());
      if (found == bodiesById.end()) continue;
      auto* object = const_cast<btCollisionObject*>(o);
      riders.push_back({object, found->second, found->second->getWorldTransform().inverse() * o->getWorldTransform()});
    }
    FollowBodies();
  }
  ~RawSide() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void Frame(const btTransform& ghostPose) {
    for (size_t i = 0; i < sweep.size(); i += 64) ++sweep[i];
    if (ghost) {
      ghost->setWorldTransform(ghostPose);
      ghost->setInterpolationWorldTransform(ghostPose);
      ghost->activate(true);
    }
    if (drift && ghost) Drift(ghostPose.getOrigin());
    world.stepSimulation(static_cast<btScalar>(kStep), 0);
    FollowBodies();
  }

  // The coins' rule: more than 0.15 above the ghost, a coin moves 2 units a second away from it,
  // in its own axes, placed there by code (a jump that wakes it).
  void Drift(const btVector3& from) {
    const btScalar step = btScalar(2 * kStep);
    for (btRigidBody* coin : coins) {
      btTransform pose = coin->getWorldTransform();
      const btVector3 at = pose.getOrigin();
      if (at.y() - from.y() <= btScalar(0.15)) continue;
      const btVector3 away = (at - from).normalized();
      pose.setOrigin(at + quatRotate(pose.getRotation(), away * step));
      coin->setWorldTransform(pose);
      coin->setInterpolationWorldTransform(pose);
      coin->activate(true);
    }
  }

  void FollowBodies() {
    for (Rider& r : riders) {
      const bool awake = r.body->isActive();
      if (awake != r.object->isActive()) r.object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
      if (!awake) continue;
      r.object->setWorldTransform(r.body->getWorldTransform() * r.offset);  // Bullet renews its bounds
    }
  }
};

// Objects Bullet simulated or sensed in the last step (awake), of a world.
int AwakeObjects(const btCollisionWorld& world) {
  int awake = 0;
  const btCollisionObjectArray& all = world.getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) awake += all[i]->isActive() && !all[i]->isStaticObject();
  return awake;
}

// What Bullet's step works through in a world: the broadphase's two trees (objects that moved
// lately sit in the first), its overlapping pairs, and the narrowphase's manifolds.
struct BulletLoad {
  double moving = 0, resting = 0, pairs = 0, manifolds = 0;
  void Sample(btDiscreteDynamicsWorld& world) {
    auto* broadphase = static_cast<btDbvtBroadphase*>(world.getBroadphase());
    moving += broadphase->m_sets[0].m_leaves;
    resting += broadphase->m_sets[1].m_leaves;
    pairs += world.getPairCache()->getNumOverlappingPairs();
    manifolds += world.getDispatcher()->getNumManifolds();
  }
  void Report(benchmark::State& state, const char* side, double samples) const {
    const std::string s(side);
    state.counters[s + "_moving_leaves"] = moving / samples;
    state.counters[s + "_resting_leaves"] = resting / samples;
    state.counters[s + "_pairs"] = pairs / samples;
    state.counters[s + "_manifolds"] = manifolds / samples;
  }
};

// Time inside Bullet's own step (collision detection, solver, integration) of a world, between its
// pre-tick and tick callbacks: the part of a frame no layer on top can change.
struct TickClock {
  using Clock = std::chrono::steady_clock;
  TickClock(btDiscreteDynamicsWorld& world, bool collect) : world(world), collect(collect) {
    world.setInternalTickCallback(&Started, this, true);
    world.setInternalTickCallback(&Ended, this, false);
  }
  ~TickClock() {
    world.setInternalTickCallback(nullptr, nullptr, true);
    world.setInternalTickCallback(nullptr, nullptr, false);
  }
  static void Started(btDynamicsWorld* w, btScalar) {
    auto* c = static_cast<TickClock*>(w->getWorldUserInfo());
    if (c->collect) CALLGRIND_TOGGLE_COLLECT;
    c->start = Clock::now();
  }
  static void Ended(btDynamicsWorld* w, btScalar) {
    auto* c = static_cast<TickClock*>(w->getWorldUserInfo());
    if (c->collect) CALLGRIND_TOGGLE_COLLECT;
    c->seconds += std::chrono::duration<double>(Clock::now() - c->start).count();
  }
  btDiscreteDynamicsWorld& world;
  Clock::time_point start;
  bool collect;  // callgrind counts its steps (WISP_SIDE_COLLECT)
  double seconds = 0;
};

// The game level and its raw copy, 600 frames each, taking turns every 50 frames.
void BM_SideBySideWithRawBullet(benchmark::State& state) {
  QuietLog quiet;
  Resources::SetContentRoots({WISP_CONTENT_DIR});
  const int coins = static_cast<int>(state.range(0));
  const int frames = FramesToRun(), turn = FramesPerTurn();
  using Clock = std::chrono::steady_clock;
  double game = 0, raw = 0, gameAwake = 0, rawAwake = 0, gameTicks = 0, rawTicks = 0;
  float walked = 0;
  size_t objects = 0;
  bool possessing = false;
  double layerAllocations = 0, stepAllocations = 0;
  BulletLoad gameLoad, rawLoad;
  for (auto _ : state) {
    GameSide level(coins);
    if (!level.ok) {
      state.SkipWithError("the ghost or coin template did not load");
      return;
    }
    RawSide copy(physics_detail::World::Get().bullet(), physics_detail::World::RecordOf(*level.body)->body.get());
    objects = copy.objects.size();
    copy.drift = RawCoinsDrift();
    for (Rigidbody* coin : level.coinBodies)
      if (auto* rec = physics_detail::World::RecordOf(*coin)) copy.coins.push_back(copy.bodyCopies[rec->body.get()]);
    TickClock gameClock(physics_detail::World::Get().bullet(), CollectsIn("game")), rawClock(copy.world, CollectsIn("raw"));
    double g = 0, r = 0;
    for (int start = 0; start < frames; start += turn) {
      const int end = std::min(start + turn, frames);
      const auto a = Clock::now();
      for (int f = start; f < end; ++f) level.Frame(f);
      const auto b = Clock::now();
      for (int f = start; f < end; ++f) copy.Frame(level.ghostPoses[f]);
      const auto c = Clock::now();
      gameLoad.Sample(physics_detail::World::Get().bullet());
      rawLoad.Sample(copy.world);
      gameAwake += AwakeObjects(physics_detail::World::Get().bullet());
      rawAwake += AwakeObjects(copy.world);
      g += std::chrono::duration<double>(b - a).count();
      r += std::chrono::duration<double>(c - b).count();
    }
    state.SetIterationTime(g / frames);
    game += g;
    raw += r;
    gameTicks += gameClock.seconds;
    rawTicks += rawClock.seconds;
    gameClock.collect = false;  // callgrind counts the 600 frames' steps, not the ones below
    walked = level.walked;
    possessing = level.ghost->isPossessing;
    // The physics layer's own steps and reports after the run, counted for allocations.
    const uint64_t allocationsBefore = bench::AllocationCount();
    uint64_t inStep = 0;
    for (int i = 0; i < kCountedSteps; ++i) {
      const uint64_t a = bench::AllocationCount();
      Physics::StepWorld();
      inStep += bench::AllocationCount() - a;
      Physics::DeliverReports();
    }
    layerAllocations = static_cast<double>(bench::AllocationCount() - allocationsBefore) / kCountedSteps;
    stepAllocations = static_cast<double>(inStep) / kCountedSteps;
  }
  const double allFrames = static_cast<double>(state.iterations()) * frames;
  state.counters["game_us"] = game / allFrames * 1e6;
  state.counters["bullet_us"] = raw / allFrames * 1e6;
  state.counters["ratio"] = game / raw;
  // Of each frame, the time inside Bullet's step itself, and what the rest of the game frame costs
  // against the rest of the raw one (the stepping call around it, the riders' following). Bullet's
  // step is bound by memory at thousands of objects: in its turn the raw world's step finds much of
  // its data where its last step left it in the caches, while the game's step follows the rest of
  // the game frame, whose own passes push Bullet's data out (WISP_SIDE_TURN=1 and
  // WISP_SIDE_RAW_SWEEP show how much of the difference that is).
  state.counters["game_in_bullet_us"] = gameTicks / allFrames * 1e6;
  state.counters["bullet_in_bullet_us"] = rawTicks / allFrames * 1e6;
  state.counters["bullet_objects"] = static_cast<double>(objects);
  // Awake objects, sampled after each turn: about the same in both when the copy is faithful.
  const double turns = static_cast<double>(state.iterations()) * std::ceil(static_cast<double>(frames) / turn);
  state.counters["awake_game"] = gameAwake / turns;
  state.counters["awake_bullet"] = rawAwake / turns;
  gameLoad.Report(state, "game", turns);
  rawLoad.Report(state, "bullet", turns);
  state.counters["possessing"] = possessing;
  state.counters["allocs_per_step"] = layerAllocations;
  state.counters["allocs_in_step"] = stepAllocations;
  state.counters["ghost_walked_m"] = walked;
}
BENCHMARK(BM_SideBySideWithRawBullet)->Arg(300)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

}  // namespace
}  // namespace wisp
