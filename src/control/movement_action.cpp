/*
 * Computes a fixed destination once, then starts tweens that carry the acted-upon object there,
 * through its body or its transform. Facing and rotation run as tweens of their own beside the
 * move. Completion is reported by the move, after the way back when the action is looped.
 */
#include "control/movement_action.h"

#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/component_value_tween.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

Vec3 MovementAction::Destination() const {
  const Transform& target = targetDestination->transform();
  Vec3 d = isLocalMovement ? target.localPosition() : target.position();
  // The action's own object is the reference for stopping distance and height, even when
  // affectedTransform names another object to move.
  const Vec3 self = transform().position();
  if (stopAtDistance != 0) {
    const Vec3 toTarget = target.position() - self;
    // Backs the destination off along the line to the target: from (0, 0, 0) to a target at (10,
    // 0, 0), a stopAtDistance of 2 gives (8, 0, 0). The length test avoids normalizing a zero
    // vector when both are at the same place.
    if (glm::length(toTarget) > 0) d -= glm::normalize(toTarget) * stopAtDistance;
  }
  // Applied last, so it overrides any height change that stopping short brought in.
  if (useSelfHeight) d.y = self.y;
  return d;
}

void MovementAction::PerformAction() {
  CharacterAction::PerformAction();
  if (!targetDestination) return;
  Object& acted = actedUpon();
  Transform& t = acted.transform();
  const Vec3 d = Destination();
  // Each pass takes the full duration, so a looped move with the default 2 s lasts 4 s. The
  // rotation uses the same count and stays in step with the move.
  const int passes = isLooped ? 2 : 1;

  if (lookAtTarget) DOLookAt(t, d, kLookAtDuration, kUp);
  if (applyTargetRotation) {
    const Transform& target = targetDestination->transform();
    DORotateQuaternion(t, isLocalMovement ? target.localRotation() : target.rotation(), duration)
        .SetEase(Ease::Linear)
        .SetLoops(passes, LoopType::Yoyo);
  }
  Rigidbody* body = moveRigidbody ? acted.GetComponent<Rigidbody>() : nullptr;
  // Asked to move a body that is not there, it moves the object itself, so the level goes on.
  if (body) MoveBody(*body, d, passes);
  else MoveTransform(t, d, passes);
}

void MovementAction::MoveBody(Rigidbody& body, Vec3 destination, int passes) {
  rBody = &body;
  // Keeps forces and gravity from disturbing the tweened path. The body is left kinematic when the
  // move ends.
  body.SetIsKinematic(true);
  // The tween may still run when this component is gone, hence a Ref that the callback tests.
  Ref<MovementAction> self(this);
  // Runs in the physics update, where MovePosition takes effect on a kinematic body.
  TweenValue(body, &Rigidbody::position, &Rigidbody::MovePosition)
      .To(destination, duration)
      .SetTarget(body.gameObject())
      .SetUpdate(UpdateType::Fixed)
      .SetEase(Ease::Linear)
      .SetLoops(passes, LoopType::Yoyo)
      .OnComplete([self] {
        if (self) self->OnActionCompleted.Invoke();
      });
}

void MovementAction::MoveTransform(Transform& t, Vec3 destination, int passes) {
  Ref<MovementAction> self(this);
  Tween move = isLocalMovement ? DOLocalMove(t, destination, duration) : DOMove(t, destination, duration);
  move.SetEase(Ease::Linear)
      .SetLoops(passes, LoopType::Yoyo)
      .OnStepComplete([self] {
        // A looped move ends two passes, and only the first, on arrival, gets through. The flag is
        // not reset here, so performing the action again does not fire the event again.
        if (!self || self->firstStepCompleted) return;
        self->OnStepCompleted.Invoke();
        self->firstStepCompleted = true;
      })
      .OnComplete([self] {
        if (self) self->OnActionCompleted.Invoke();
      });
}

WISP_COMPONENT(MovementAction, CharacterAction) {
  t.Field("targetDestination", &MovementAction::targetDestination);
  t.Field("duration", &MovementAction::duration);
  t.Field("moveRigidbody", &MovementAction::moveRigidbody);
  t.Field("stopAtDistance", &MovementAction::stopAtDistance);
  t.Field("useSelfHeight", &MovementAction::useSelfHeight);
  t.Field("lookAtTarget", &MovementAction::lookAtTarget);
  t.Field("applyTargetRotation", &MovementAction::applyTargetRotation);
  t.Field("isLocalMovement", &MovementAction::isLocalMovement);
  t.Field("isLooped", &MovementAction::isLooped);
  t.Field("OnStepCompleted", &MovementAction::OnStepCompleted);
  t.Field("rBody", &MovementAction::rBody);
  t.Field("firstStepCompleted", &MovementAction::firstStepCompleted);
}

}  // namespace wisp
