/*
 * Stick input is stored by GetInput and used later, in FixedUpdate, so several inputs between two
 * physics steps leave just the last one in effect. ApplyMovement derives both the animation state
 * and the body step from that stored vector. DisableMovement gates both ends: new input is refused
 * and the step is skipped.
 */
#include "ghost/character_movement.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "ghost/walk_step.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"

namespace wisp {

namespace {
double LengthInDoubles(const Vec3& v) {
  const double x = v.x, y = v.y, z = v.z;
  return std::sqrt(x * x + y * y + z * z);
}
}  // namespace

void CharacterMovement::Awake() { selfBody = GetComponent<Rigidbody>(); }

void CharacterPlayerMovement::GetInput(Vec2 desiredMove) {
  // The stick's y becomes world z: (0.6, 0.8) is stored as (0.6, 0, 0.8).
  if (canMove) desiredMovement = Vec3(desiredMove.x, 0, desiredMove.y);
}

void CharacterPlayerMovement::DisableMovement(bool disable) {
  canMove = !disable;
  if (disable) desiredMovement = Vec3(0);
}

void CharacterPlayerMovement::SetAnimator(Animator* animator) { anim = animator; }

void CharacterPlayerMovement::FixedUpdate() {
  if (canMove) ApplyMovement();
}

void CharacterPlayerMovement::ApplyMovement() {
  const double length = LengthInDoubles(desiredMovement);
  // The two thresholds differ: an input of length 0.12 runs the animation and moves the body, yet
  // isMoving stays false.
  if (Animator* a = anim.get()) a->SetBool("IsRunning", length > kRunThreshold);
  isMoving = length > kMovingThreshold;
  if (length <= kRunThreshold) return;

  Rigidbody* body = selfBody.get();
  if (!body) return;
  const Vec3 from = body->position();
  // The target is an offset, not a distance covered in this step: a full stick puts it 10 units
  // ahead at the default speed, and StepTowards decides how far to go.
  const Vec3 target = from + desiredMovement * characterSpeed;
  const WalkStep step = StepTowards(from, body->rotation(), target, currentVelocity, smoothTime, rotationSpeed,
                                    Time::fixedDeltaTime());
  body->MovePosition(step.position);
  body->MoveRotation(step.rotation);
}

WISP_COMPONENT(CharacterMovement, Component) {
  t.Field("characterSpeed", &CharacterMovement::characterSpeed);
  t.Field("rotationSpeed", &CharacterMovement::rotationSpeed);
  t.Field("smoothTime", &CharacterMovement::smoothTime);
}

WISP_COMPONENT(CharacterPlayerMovement, CharacterMovement) {
  t.Field("canMove", &CharacterPlayerMovement::canMove);
  t.Field("anim", &CharacterPlayerMovement::anim);
  t.Method("GetInput", &CharacterPlayerMovement::GetInput);
  t.Method("DisableMovement", &CharacterPlayerMovement::DisableMovement);
  t.Method("SetAnimator", &CharacterPlayerMovement::SetAnimator);
}

}  // namespace wisp
