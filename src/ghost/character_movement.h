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
  virtual void Tick() {}
  virtual void ApplyMovement() {}
};

class CharacterPlayerMovement : public CharacterMovement {
 public:
  Vec3 desiredMovement{0};  // stick input on the ground plane: (stick x, 0, stick y)
  bool canMove = true;      // input is accepted and applied
  Ref<Animator> anim;       // the animator of the ghost's current skin

  // The joystick's amount (length at most 1); ignored while movement is off.
  void GetInput(Vec2 desiredMove);
  // Switching off also clears the stored input.
  void DisableMovement(bool disable);
  void SetAnimator(Animator* animator);
};

}  // namespace wisp
