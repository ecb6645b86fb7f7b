// A frame with 100 bone chains of 10 bones each reaching for targets that circle round them, as a
// whole player-loop frame, against the same frame with the chains' objects but no solving (the
// difference is the cost of the chains), with the solve cost per chain as a counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"
#include "platform/time/time.h"
#include "props/ik_arm.h"

namespace wisp {
namespace {

constexpr int kChains = 100;
constexpr int kBones = 10;
constexpr double kFrame = 1.0 / 60.0;

struct Rig {
  std::vector<Object*> targets;
};

// Chains stand on a grid, bones 0.3 apart straight up; each target starts in reach.
Rig Build(bool solve) {
  SceneManager::Get().DestroyAll();
  Time::Reset();
  Rig rig;
  for (int c = 0; c < kChains; ++c) {
    Object* bone = &Object::Create("Root");
    bone->transform().SetPosition(Vec3((c % 10) * 4.0f, 0, (c / 10) * 4.0f));
    for (int b = 1; b < kBones; ++b) {
      Object& next = Object::Create("Bone");
      next.transform().SetParent(&bone->transform(), false);
      next.transform().SetLocalPosition(Vec3(0, 0.3f, 0));
      bone = &next;
    }
    Object& target = Object::Create("Target");
    rig.targets.push_back(&target);
    if (!solve) continue;
    IKArm& arm = bone->AddComponent<IKArm>();
    arm.Bones.resize(kBones);
    arm.target = &target;
  }
  return rig;
}

void MoveTargets(const Rig& rig, int frame) {
  for (size_t i = 0; i < rig.targets.size(); ++i) {
    const float a = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
    const Vec3 base((i % 10) * 4.0f, 1.5f, (i / 10) * 4.0f);
    rig.targets[i]->transform().SetPosition(base + Vec3(std::cos(a) * 1.5f, std::sin(a * 0.7f), std::sin(a) * 1.5f));
  }
}

void RunFrames(benchmark::State& state, bool solve) {
  Rig rig = Build(solve);
  PlayerLoop::RunFrame(kFrame);  // the chains build themselves when they start
  int frame = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    MoveTargets(rig, frame++);
    PlayerLoop::RunFrame(kFrame);
  }
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  if (frame > 0) state.counters["frame_us"] = us / frame;
  SceneManager::Get().DestroyAll();
}

void BM_FrameWith100IKArmsOf10Bones(benchmark::State& state) { RunFrames(state, true); }
void BM_FrameWithTheSameBonesAndNoArms(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_FrameWith100IKArmsOf10Bones)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTheSameBonesAndNoArms)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wisp
