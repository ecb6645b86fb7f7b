// Ground movement of a character body: the stick input becomes a critically damped step towards
// an offset ahead of the body, taken once per physics step, and the body turns towards where it
// goes by at most rotationSpeed degrees per step. The movement knows nothing of possession: the
// ghost switches it off while it is inside something.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Animator;
class Rigidbody;

class CharacterMovement : public Component {
 public:
  float characterSpeed = 10;   // target offset per unit of stick input (world units)
  float rotationSpeed = 10;    // largest turn per physics step, in degrees
  Vec3 currentVelocity{0};     // smoothing state of the position damping (units per second)
  float smoothTime = 0.1f;     // damping time, in seconds
  Ref<Rigidbody> selfBody;     // the body on the same object, found in Awake
  bool isMoving = false;       // the current input is longer than 0.15

  void Awake() override;
  // One physics step of movement; nothing in the base.
  virtual void ApplyMovement() {}
};

// The ghost's walking under the joystick.
class CharacterPlayerMovement : public CharacterMovement {
 public:
  // Input shorter than this (or exactly this long) does not move the body or run the animation.
  static constexpr double kRunThreshold = 0.1;
  static constexpr double kMovingThreshold = 0.15;

  Vec3 desiredMovement{0};  // stick input on the ground plane: (stick x, 0, stick y)
  bool canMove = true;      // input is accepted and applied
  Ref<Animator> anim;       // the animator of the ghost's current skin

  // The joystick's amount (length at most 1); ignored while movement is off.
  void GetInput(Vec2 desiredMove);
  // Switching off also clears the stored input.
  void DisableMovement(bool disable);
  void SetAnimator(Animator* animator);

  void FixedUpdate() override;
  // Sets "IsRunning" and isMoving from the input, then damps the body towards
  // position + input × characterSpeed and turns it that way.
  void ApplyMovement() override;
};

}  // namespace wisp
