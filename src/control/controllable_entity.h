// A possessable object the player steers with the joystick once the ghost is inside. Possession
// switches control on (ControlEntity(true)) and off; the joystick vector reaches every
// controllable entity of the level from the level start on, but only controlled ones act on it,
// each physics step, through their rigid body: rolling (torque plus impulse), pushing (impulse
// only) or walking (turning towards the stick and stepping forward).
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Possessable;
class Rigidbody;

class ControllableEntity : public Component {
 public:
  // Stick lengths up to this move nothing; the length is compared as the joystick reports it
  // (single precision), so a stick of length exactly 0.1 stays still.
  static constexpr float kDeadZone = 0.1f;
  static constexpr float kHeightPull = 0.15f;           // impulse per unit of height difference
  static constexpr float kRollTorque = 2;               // torque per unit of moveSpeed

  Vec3 desiredMove{0};        // the latest stick input on world axes (see GetInput)
  float moveSpeed = 0.2f;     // scale of every push, roll and walk step
  float rotationSpeed = 5;    // largest turn per physics step when walking, degrees
  bool isBeingControlled = false;
  Ref<Rigidbody> selfBody;    // the body that is moved; taken at start
  bool moveByRolling = true;  // torque plus impulse instead of walking
  bool moveWithNoRotation = false;  // never turn the body: impulse only
  Ref<Object> keepAtThisHeight;     // the body is pulled towards this object's height while controlled
  bool setCharacterParent = false;  // the ghost rides at this object's origin once control starts
  bool keepKinematic = false;       // a kinematic body stays kinematic when control starts
  bool verticalControl = false;     // the stick's y moves the object up and down, not forward

  void Awake() override;
  void Start() override;
  // Stores (input.x, y or 0, 0 or y) whether or not control is on; y goes up with verticalControl.
  virtual void GetInput(Vec2 input);
  void FixedUpdate() override;

  void ControlEntity(bool controlON);
  void SetMoveSpeed(float newSpeed) { moveSpeed = newSpeed; }

 protected:
  Rigidbody* body();

 private:
  void ListenToPossession();
  void SubscribeToJoystick();
  void Steer(Rigidbody& rb);

  Ref<Possessable> possessable_;  // the possession this entity's control follows
};

}  // namespace wisp
