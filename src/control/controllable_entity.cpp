/*
 * Turns stick input into forces or steps on a rigid body while the object is possessed. Two paths
 * meet in the physics step: possession changes set isBeingControlled, and the joystick broadcast
 * keeps desiredMove up to date. Input is stored even without control, so the flag alone decides
 * whether it has an effect.
 */
#include "control/controllable_entity.h"

#include "core/level_session.h"
#include "ghost/ghost_character.h"
#include "ghost/joystick_broadcast.h"
#include "ghost/possessable.h"
#include "platform/math/rotation.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

// Looks the body up again whenever the reference is empty, so callers must still allow for null on
// an object without one.
Rigidbody* ControllableEntity::body() {
  if (!selfBody) selfBody = GetComponent<Rigidbody>();
  return selfBody.get();
}

void ControllableEntity::Awake() { ListenToPossession(); }

// Control follows the possession of the same object: on when the ghost goes in, off when it leaves.
void ControllableEntity::ListenToPossession() {
  // Runs from both Awake and Start; without this test a second listener would make each possession
  // change call ControlEntity twice.
  if (possessable_) return;
  possessable_ = GetComponent<Possessable>();
  if (possessable_)
    possessable_->onPossessionChanged.AddListener([this](bool possessed) { ControlEntity(possessed); }, this);
}

void ControllableEntity::Start() {
  ListenToPossession();  // a possessable added after this component woke
  selfBody = GetComponent<Rigidbody>();
  LevelSession::OnStartLevel().AddListener([this] { SubscribeToJoystick(); }, this);
}

// Stays for the rest of the level: the list itself is made afresh with the next scene.
void ControllableEntity::SubscribeToJoystick() {
  // The lambda calls the virtual GetInput, so a derived class's override receives the stick too.
  onJoystickMove().AddListener([this](Vec2 input) { GetInput(input); }, this);
}

void ControllableEntity::GetInput(Vec2 input) {
  desiredMove = verticalControl ? Vec3(input.x, input.y, 0) : Vec3(input.x, 0, input.y);
}

void ControllableEntity::ControlEntity(bool controlON) {
  Rigidbody* rb = body();
  if (setCharacterParent && controlON)
    if (GhostCharacter* ghost = LevelSession::CurrentGhost()) {
      // The world pose is kept while the parent changes, then only the position is reset, so the
      // ghost moves to this object's origin without taking over its rotation.
      ghost->transform().SetParent(&transform(), /*worldPositionStays=*/true);
      ghost->transform().SetLocalPosition(Vec3(0));
    }
  isBeingControlled = controlON;
  // Forces do not move a kinematic body, so it is released here. Switching control off does not
  // make it kinematic again.
  if (controlON && rb && rb->isKinematic() && !keepKinematic) rb->SetIsKinematic(false);
}

void ControllableEntity::FixedUpdate() {
  if (!isBeingControlled) return;
  if (Rigidbody* rb = body()) Steer(*rb);
}

void ControllableEntity::Steer(Rigidbody& rb) {
  // Comes before the dead-zone test, so the height is held even with the stick at rest. A body 2
  // units too low gets an upward impulse of 0.15 * 2 = 0.3 each physics step; one too high is
  // pushed down.
  if (Object* height = keepAtThisHeight.get())
    rb.AddForce(Vec3(0, kHeightPull * (height->transform().position().y - rb.position().y), 0), ForceMode::Impulse);

  const float length = glm::length(desiredMove);
  if (length <= kDeadZone) return;
  // Normalizing is valid only past the dead-zone return, as a zero vector has no direction.
  // Rolling and pushing use n alone, so a half-pushed stick drives as hard as a full one; walking
  // multiplies the length back in.
  const Vec3 n = glm::normalize(desiredMove);
  const float s = moveSpeed;

  if (moveByRolling && !moveWithNoRotation) {
    // The torque axis is horizontal and square to the push, so the body rolls the way it is
    // pushed. With moveSpeed 0.2 and n = (1, 0, 0), the torque is (0, 0, -0.4) and the impulse
    // (0.2, 0, 0).
    rb.AddTorque(Vec3(kRollTorque * s * n.z, 0, -kRollTorque * s * n.x), ForceMode::Force);
    rb.AddForce(s * n, ForceMode::Impulse);
  } else if (moveWithNoRotation) {
    rb.AddForce(s * n, ForceMode::Impulse);
  } else {
    // Walking: the step goes along the facing the body had before this step's turn.
    const Vec3 forward = transform().forward();
    // At the default 5 degrees per step, a quarter turn takes about 18 physics steps.
    rb.MoveRotation(RotateTowards(rb.rotation(), LookRotation(n, kUp), rotationSpeed));
    // The step is per physics step, not per second: a full stick of length 1 at moveSpeed 0.2
    // advances 0.2 units each time.
    rb.MovePosition(rb.position() + forward * (length * s));
  }
}

WISP_COMPONENT(ControllableEntity, Component) {
  t.Field("desiredMove", &ControllableEntity::desiredMove);
  t.Field("moveSpeed", &ControllableEntity::moveSpeed);
  t.Field("rotationSpeed", &ControllableEntity::rotationSpeed);
  t.Field("isBeingControlled", &ControllableEntity::isBeingControlled);
  t.Field("selfBody", &ControllableEntity::selfBody);
  t.Field("moveByRolling", &ControllableEntity::moveByRolling);
  t.Field("moveWithNoRotation", &ControllableEntity::moveWithNoRotation);
  t.Field("keepAtThisHeight", &ControllableEntity::keepAtThisHeight);
  t.Field("setCharacterParent", &ControllableEntity::setCharacterParent);
  t.Field("keepKinematic", &ControllableEntity::keepKinematic);
  t.Field("verticalControl", &ControllableEntity::verticalControl);
  t.Method("ControlEntity", &ControllableEntity::ControlEntity);
  t.Method("SetMoveSpeed", &ControllableEntity::SetMoveSpeed);
  t.Method("GetInput", &ControllableEntity::GetInput);
}

}  // namespace wisp
