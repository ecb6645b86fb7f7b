/*
 * Sends the acted-upon object along a jump arc after starting the base's animation. The
 * destination is worked out once, when the action is performed, so a target that moves later is
 * not followed. The body and transform routes both end in the same completion callback.
 */
#include "control/jump_action.h"

#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/component_value_tween.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void JumpAction::PerformAction() {
  CharacterAction::PerformAction();
  // Without a destination the animation has already been triggered, but OnActionCompleted does not
  // fire, so a chain wired to it stops here.
  if (!targetDestination) return;
  const Transform& target = targetDestination->transform();
  Object& acted = actedUpon();
  Transform& t = acted.transform();
  Vec3 d = isLocalMovement ? target.localPosition() : target.position();
  if (useSelfHeight) d.y = t.position().y;
  if (cloneTargetRotation) DORotateQuaternion(t, target.rotation(), kRotateDuration);

  Tween jump;
  // Null also when the object has no body, in which case the jump falls back to the transform.
  Rigidbody* body = moveRigidbody ? acted.GetComponent<Rigidbody>() : nullptr;
  if (body) {
    rBody = body;
    jump = TweenValue(*body, &Rigidbody::position, &Rigidbody::MovePosition)
               .Jump(d, height, 1, duration)
               .SetTarget(acted);
  } else {
    jump = isLocalMovement ? DOLocalJump(t, d, height, 1, duration) : DOJump(t, d, height, 1, duration);
  }
  // The tween may outlive this component, so the callback holds a Ref and tests it instead of
  // capturing this.
  Ref<JumpAction> self(this);
  // Completion follows the jump alone; with a duration under 0.5 s the rotation is still running
  // at that moment.
  jump.SetEase(Ease::Linear).OnComplete([self] {
    if (self) self->OnActionCompleted.Invoke();
  });
}

WISP_COMPONENT(JumpAction, CharacterAction) {
  t.Field("targetDestination", &JumpAction::targetDestination);
  t.Field("duration", &JumpAction::duration);
  t.Field("height", &JumpAction::height);
  t.Field("moveRigidbody", &JumpAction::moveRigidbody);
  t.Field("useSelfHeight", &JumpAction::useSelfHeight);
  t.Field("cloneTargetRotation", &JumpAction::cloneTargetRotation);
  t.Field("isLocalMovement", &JumpAction::isLocalMovement);
  t.Field("rBody", &JumpAction::rBody);
}

}  // namespace wisp
