#include "ghost/character_movement.h"

#include "platform/anim/animator.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void CharacterMovement::Awake() {}

void CharacterPlayerMovement::GetInput(Vec2 desiredMove) {
  if (canMove) desiredMovement = Vec3(desiredMove.x, 0, desiredMove.y);
}

void CharacterPlayerMovement::DisableMovement(bool disable) {
  canMove = !disable;
  if (disable) desiredMovement = Vec3(0);
}

void CharacterPlayerMovement::SetAnimator(Animator* animator) { anim = animator; }

WISP_COMPONENT(CharacterMovement, Component) {
  t.Field("characterSpeed", &CharacterMovement::characterSpeed);
  t.Field("rotationSpeed", &CharacterMovement::rotationSpeed);
  t.Field("smoothTime", &CharacterMovement::smoothTime);
}

WISP_COMPONENT(CharacterPlayerMovement, CharacterMovement) {
  t.Field("canMove", &CharacterPlayerMovement::canMove);
  t.Method("GetInput", &CharacterPlayerMovement::GetInput);
  t.Method("DisableMovement", &CharacterPlayerMovement::DisableMovement);
}

}  // namespace wisp
