// A person of the level the player can walk once the ghost is inside: the possession lifts it
// (up to height 1 and back in 0.6 s) and spins it a full turn in 1.2 s, after which the joystick
// walks it like the ghost walks (a damped step towards an offset ahead, turning by at most
// rotationSpeed per physics step). Unpossession or StopControl stops it. The body stays kinematic
// after the possession.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Animator;
class Rigidbody;

class NPCPossessController : public Component {
 public:
  // Stick lengths up to this move nothing; the length is compared as the joystick reports it
  // (single precision), so a stick of length exactly 0.1 stays still.
  static constexpr float kDeadZone = 0.1f;
  static constexpr float kLiftHeight = 1, kLiftDuration = 0.6f;
  static constexpr float kSpinDuration = 1.2f;

  float characterSpeed = 10;   // target offset per unit of stick input
  Vec3 currentVelocity{0};     // smoothing state of the position damping
  float smoothTime = 0.1f;     // damping time, seconds
  float rotationSpeed = 10;    // largest turn per physics step, degrees
  Ref<Animator> animator;      // taken at start
  Ref<Rigidbody> selfBody;     // taken at start
  bool canBeMoved = false;     // the joystick walks the person
  Vec3 desiredMove{0};         // (stick x, 0, stick y)

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  virtual void GetInput(Vec2 input) { desiredMove = Vec3(input.x, 0, input.y); }
  void OnBeingPossessed();
  void OnBeingUnPossessed() { StopControl(); }
  void StopControl();
};

}  // namespace wisp
