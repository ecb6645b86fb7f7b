// One frame of the game, in this order:
//   1. Start for components enabled since the last frame
//   2. the fixed steps due (0.02 s each): FixedUpdate, fixed-step tweens, the physics step,
//      trigger and contact callbacks, sequences waiting for the step
//   3. input: the device events queued since the last frame (touches, mouse, keys, and the
//      pointer list the UI follows), then the UI's hit-testing, then the joysticks, then the
//      game's own input hooks
//   4. Update   5. timed sequences   6. tweens   7. LateUpdate
//   8. animators (IK pass, animation events)   9. camera brain   10. render
//   11. deferred destroys, then a requested scene load
// Engine systems plug into the phases from one table (platform/time/engine_systems.cpp); the
// order itself lives only in RunFrame.
#pragma once

#include <functional>

namespace wisp {

enum class LoopPhase {
  FixedTweens,
  PhysicsStep,
  PhysicsCallbacks,
  DeviceEvents,
  UIPointer,
  Joystick,
  Input,
  Tweens,
  Animators,
  CameraBrain,
  Render,
  kCount
};

class PlayerLoop {
 public:
  using Hook = std::function<void()>;

  // Returns an id for RemoveHook. Hooks of one phase run in the order they were added.
  static int AddHook(LoopPhase phase, Hook hook);
  static void RemoveHook(int id);

  // Runs one frame that lasted `unscaledSeconds` of real time.
  static void RunFrame(double unscaledSeconds);
};

}  // namespace wisp
