/*
 * One static table serves both directions: Install walks it to append phase hooks to PlayerLoop,
 * and Reset walks it to call the reset functions. Row order is therefore teardown order, while the
 * phase named in a hook decides when it runs in a frame. Reset removes no hooks, so the next game
 * runs on those already installed.
 */
#include "platform/time/engine_systems.h"

#include <array>

#include "platform/anim/animator.h"
#include "platform/camera/camera_rig.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/time/player_loop.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui.h"

namespace wisp::EngineSystems {

namespace {

struct PhaseHook {
  LoopPhase phase;
  void (*run)();
};

struct EngineSystem {
  const char* name;
  std::array<PhaseHook, 2> hooks;  // unused entries have no run
  void (*reset)();                 // null when the system keeps nothing between games
};

void FixedTweens() { TweenSystem::Get().RunPass(UpdateType::Fixed); }
void FrameTweens() { TweenSystem::Get().RunPass(UpdateType::Frame); }
void DestroyScenes() { SceneManager::Get().DestroyAll(); }
void ClearSequences() { SequenceScheduler::Get().Clear(); }

// In teardown order: the objects go first, while every system they may call on still stands.
const EngineSystem kSystems[] = {
    {"scenes", {}, &DestroyScenes},
    {"sequences", {}, &ClearSequences},
    {"time", {}, &Time::Reset},
    {"tweens", {{{LoopPhase::FixedTweens, &FixedTweens}, {LoopPhase::Tweens, &FrameTweens}}}, &Tweens::Reset},
    {"physics", {{{LoopPhase::PhysicsStep, &Physics::StepWorld}, {LoopPhase::PhysicsCallbacks, &Physics::DeliverReports}}},
     nullptr},
    {"device events", {{{LoopPhase::DeviceEvents, &Input::ApplyFrame}}}, &Input::Reset},
    {"UI hit-testing", {{{LoopPhase::UIPointer, &EventSystem::RunFrame}}}, &UI::Reset},
    {"joystick", {{{LoopPhase::Joystick, &Joystick::UpdateAll}}}, nullptr},
    {"animators", {{{LoopPhase::Animators, &Animator::UpdateAll}}}, nullptr},
    {"camera brain", {{{LoopPhase::CameraBrain, &CameraRig::Update}}}, nullptr},
    {"preferences", {}, &Prefs::Close},
    {"application", {}, &Application::ResetQuit},
};

}  // namespace

// RunFrame calls this on every frame; without the flag each call would append the hooks again and
// the systems would run several times per frame.
void Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // An unused slot is zeroed, so its phase reads as FixedTweens; without the check on run, an
  // empty function would be added there and throw when called.
  for (const EngineSystem& system : kSystems)
    for (const PhaseHook& hook : system.hooks)
      if (hook.run) PlayerLoop::AddHook(hook.phase, hook.run);
}

// Preferences close after the scenes are destroyed, so a component can still store a value during
// its own teardown.
void Reset() {
  for (const EngineSystem& system : kSystems)
    if (system.reset) system.reset();
}

}  // namespace wisp::EngineSystems
