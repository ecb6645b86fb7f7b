// Coins benchmark: the game against its own physics layer. The stress level: a floor, 300 little
// coins (the shipped template: a body, a solid sphere, a pickup trigger and the drifting pickup)
// falling and rolling around the ghost, and 200 possessable balls within the ghost's reach, so
// every frame the ghost's search collects all 200 and every outline follows its distance. One
// whole frame of the game (player loop with one physics step) is timed against the same bodies
// and colliders stepped in the physics layer alone, without the game's components, in the same
// run; the ratio is "game/bare". The comparison with raw Bullet is in side_by_side_bench.cpp.
//
//   scripts/build build/rel Release && ./build/rel/wisp_bench --benchmark_filter=Coins
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "core/game_manager.h"
#include "core/level_view.h"
#include "economy/pickable_little_coin.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "ghost/possessable.h"
#include "platform/device/application.h"
#include "platform/fx/outline.h"
#include "platform/physics/physics.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

namespace wisp {
namespace {

constexpr int kCoins = 300, kPossessables = 200;
constexpr int kWarmFrames = 25, kTimedFrames = 100;
constexpr float kStep = 0.02f;
constexpr float kReach = 8;  // the ghost's possession radius: every ball is within it

Vec3 CoinStart(int i) {
  const float a = 2.39996f * static_cast<float>(i);  // a sunflower spiral
  const float r = 2.5f + 6.0f * std::sqrt(static_cast<float>(i) / kCoins);
  return {r * std::cos(a), 0.6f + 0.4f * static_cast<float>(i % 4), r * std::sin(a)};
}

Vec3 BallPlace(int i) {
  const float a = 6.2831853f * static_cast<float>(i) / 50.0f;
  const float r = 1.5f + 1.4f * static_cast<float>(i / 50);
  return {r * std::cos(a + 0.3f * static_cast<float>(i / 50)), 0.3f, r * std::sin(a + 0.3f * static_cast<float>(i / 50))};
}

void ResetWorld() {
  SceneManager::Get().DestroyAll();
  SequenceScheduler::Get().Clear();
  Tweens::Reset();
  Time::Reset();
}

Object& Floor() {
  Object& floor = Object::Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});
  return floor;
}

// A little coin as the template builds it, with or without its pickup component.
Object& BareCoin(const Vec3& at) {
  Object& coin = Object::Create("Little Coin");
  coin.transform().SetPosition(at);
  Rigidbody& rb = coin.AddComponent<Rigidbody>();
  rb.SetDrag(0.5f);
  rb.SetAngularDrag(2);
  coin.AddComponent<SphereCollider>().SetRadius(0.12f);
  Object& zone = Object::Create("Pickup Zone");
  zone.transform().SetParent(&coin.transform(), false);
  SphereCollider& trigger = zone.AddComponent<SphereCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetRadius(0.4f);
  return coin;
}

Object& Ball(const Vec3& at) {
  Object& ball = Object::Create("Ball");
  ball.transform().SetPosition(at);
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>().SetRadius(0.3f);
  return ball;
}

Object& GhostBody() {
  Object& ghost = Object::Create("Ghost");
  Rigidbody& rb = ghost.AddComponent<Rigidbody>();
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  CapsuleCollider& capsule = ghost.AddComponent<CapsuleCollider>();
  capsule.SetCenter({0, 0.5f, 0});
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1);
  return ghost;
}

// ---- The level through the whole game frame.

struct GameLevel {
  GameLevel() {
    Application::SetPersistentDataPath("/nonexistent/wisp-coins-bench");
    Object::Create("Level").AddComponent<LevelView>();
    GameManager& game = Object::Create("Game Manager").AddComponent<GameManager>();
    Floor();
    Object& g = GhostBody();
    g.AddComponent<CharacterPlayerMovement>();
    GhostCharacter& ghost = g.AddComponent<GhostCharacter>();
    ghost.possessionRadius = kReach;
    game.currentMainCharacter = &ghost;
    this->ghost = &ghost;
    const Prefab* coin = Resources::Load("Economy/Little Coin");
    for (int i = 0; i < kCoins; ++i) {
      if (coin) Instantiate(*coin, CoinStart(i), Quat(1, 0, 0, 0));
      else BareCoin(CoinStart(i)).AddComponent<PickableLittleCoin>();
    }
    for (int i = 0; i < kPossessables; ++i) {
      Object& ball = Ball(BallPlace(i));
      ball.AddComponent<Outline>();
      ball.AddComponent<Possessable>().distanceToStartHighlighting = kReach;
    }
  }
  ~GameLevel() { ResetWorld(); }
  void Frame() { PlayerLoop::RunFrame(kStep); }
  // Possessables the ghost's search found in the last frame.
  int inReach() const { return static_cast<int>(ghost->possessableList.size()); }

  GhostCharacter* ghost = nullptr;
};

// ---- The same bodies in the bare physics world.

struct BareLevel {
  BareLevel() {
    Floor();
    GhostBody();
    for (int i = 0; i < kCoins; ++i) BareCoin(CoinStart(i));
    for (int i = 0; i < kPossessables; ++i) Ball(BallPlace(i));
  }
  ~BareLevel() { ResetWorld(); }
  void Frame() { Physics::Simulate(); }
};

template <class Level>
double TimeFrames(Level& level) {
  for (int i = 0; i < kWarmFrames; ++i) level.Frame();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimedFrames; ++i) level.Frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kTimedFrames;
}

void BM_CoinsGameVsPhysicsLayerFrame(benchmark::State& state) {
  Resources::SetContentRoots({WISP_CONTENT_DIR});
  Physics::ResetSettings();
  ResetWorld();
  double game = 0, bare = 0;
  int runs = 0, inReach = 0;
  for (auto _ : state) {
    double g, b;
    {
      GameLevel level;
      g = TimeFrames(level);
      inReach = level.inReach();
    }
    {
      BareLevel level;
      b = TimeFrames(level);
    }
    game += g;
    bare += b;
    ++runs;
    state.SetIterationTime(g);
  }
  state.counters["game_us"] = game / runs * 1e6;
  state.counters["bare_us"] = bare / runs * 1e6;
  state.counters["game/bare"] = game / bare;
  state.counters["in_reach"] = inReach;
}
BENCHMARK(BM_CoinsGameVsPhysicsLayerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(8);

}  // namespace
}  // namespace wisp
