/*
 * Keeps one list of hooks per phase and runs a frame by alternating between those lists and direct
 * calls to the scenes and the sequence scheduler. RunFrame installs the engine's hooks before it
 * runs a phase, then advances the clock, on which the fixed steps and timed waits depend.
 */
#include "platform/time/player_loop.h"

#include <array>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/time/engine_systems.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"

namespace wisp {

namespace {
struct HookEntry {
  int id;
  PlayerLoop::Hook hook;
};
// Built on first use, so AddHook works even from another file's static initializer.
std::array<std::vector<HookEntry>, static_cast<size_t>(LoopPhase::kCount)>& Hooks() {
  static std::array<std::vector<HookEntry>, static_cast<size_t>(LoopPhase::kCount)> hooks;
  return hooks;
}
int g_nextHookId = 1;

void RunPhase(LoopPhase phase) {
  auto& list = Hooks()[static_cast<size_t>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i].hook();
}
}  // namespace

int PlayerLoop::AddHook(LoopPhase phase, Hook hook) {
  Hooks()[static_cast<size_t>(phase)].push_back({g_nextHookId, std::move(hook)});
  return g_nextHookId++;
}

// Ids come from one counter shared by all phases, so the caller need not name the phase; an
// unknown id removes nothing.
void PlayerLoop::RemoveHook(int id) {
  for (auto& list : Hooks()) std::erase_if(list, [id](const HookEntry& e) { return e.id == id; });
}

void PlayerLoop::RunFrame(double unscaledSeconds) {
  SceneManager& scenes = SceneManager::Get();
  SequenceScheduler& sequences = SequenceScheduler::Get();
  EngineSystems::Install();

  Time::BeginFrame(unscaledSeconds);
  scenes.RunPendingStarts();

  const int steps = Time::FixedStepsDue();
  for (int i = 0; i < steps; ++i) {
    Time::BeginFixedStep();
    scenes.ForEachLive(ComponentPass::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
    RunPhase(LoopPhase::FixedTweens);
    RunPhase(LoopPhase::PhysicsStep);
    RunPhase(LoopPhase::PhysicsCallbacks);
    // Inside the step loop, so a sequence that waits for step after step advances once per step,
    // even with several steps in one frame.
    sequences.ResumeFixedStep();
    Time::EndFixedStep();
  }

  RunPhase(LoopPhase::DeviceEvents);
  RunPhase(LoopPhase::UIPointer);
  RunPhase(LoopPhase::Joystick);
  RunPhase(LoopPhase::Input);
  scenes.ForEachLive(ComponentPass::Update, [](Component& c) { c.Update(); });
  sequences.ResumeFrame();
  RunPhase(LoopPhase::Tweens);
  scenes.ForEachLive(ComponentPass::LateUpdate, [](Component& c) { c.LateUpdate(); });
  RunPhase(LoopPhase::Animators);
  RunPhase(LoopPhase::CameraBrain);
  RunPhase(LoopPhase::Render);
  scenes.EndOfFrame();
}

}  // namespace wisp
