/*
 * Runs a one-time pull as a chain of tweens: PullTransform takes the victim from physics, moves
 * and spins it, and the end of the move calls Arrive, which throws it on when there is a second
 * point. The victim's body stays kinematic from the pull until the throw lands, so without a
 * second point it remains kinematic.
 */
#include "npc/drag_monster_controller.h"

#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void DragMonsterController::SetEnabled(bool enable) { isEnabled = enable; }

void DragMonsterController::OnAnimationFinish() { onAnimationFinish.Invoke(); }

void DragMonsterController::PullTransform() {
  Object* victim = transformToAttach.get();
  Object* target = targetMovementPoint.get();
  // A refused call leaves alreadySuccess false, so a later call can still pull once the missing
  // part is there.
  if (!isEnabled || alreadySuccess || !victim || !target) return;
  alreadySuccess = true;
  // Kinematic first, so that gravity and contacts don't work against the tweens.
  if (Rigidbody* body = victim->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
  Ref<DragMonsterController> self = this;
  // The move ends 0.06 + 0.45 = 0.51 s after the call, while the 0.7 s spin still has 0.19 s to
  // go, so a throw begins with the victim turning.
  DOMove(victim->transform(), target->transform().position(), kPullTime)
      .SetDelay(kPullDelay)
      .SetEase(Ease::InSine)
      .OnComplete([self] {
        if (DragMonsterController* monster = self.get()) monster->Arrive();
      });
  if (Animator* anim = victim->GetComponent<Animator>()) anim->SetTrigger("SitKicking");
  DOLocalRotate(victim->transform(), Vec3(0, kSpinDegrees, 0), kSpinTime, RotateMode::FastBeyond360).SetRelative();
  OnAttachTransform.Invoke();
}

void DragMonsterController::Arrive() {
  Object* victim = transformToAttach.get();
  Object* second = secondTargetMovementPoint.get();
  if (victim && second) {
    if (Animator* anim = victim->GetComponent<Animator>()) anim->SetTrigger("ScaryJump");
    Ref<Object> thrown = victim;
    DOJump(victim->transform(), second->transform().position(), kThrowHeight, 1, kThrowTime)
        .SetEase(Ease::Linear)
        .OnComplete([thrown] {
          if (Object* v = thrown.get())
            if (Rigidbody* body = v->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
        });
  }
  // Fires when the pull ends, which is the start of a throw and not its landing, and also when
  // there is nothing to throw.
  OnTargetSuccessfullyPulled.Invoke();
}

WISP_COMPONENT(DragMonsterController, Component) {
  t.Field("targetMovementPoint", &DragMonsterController::targetMovementPoint);
  t.Field("secondTargetMovementPoint", &DragMonsterController::secondTargetMovementPoint);
  t.Field("transformToAttach", &DragMonsterController::transformToAttach);
  t.Field("isEnabled", &DragMonsterController::isEnabled);
  t.Field("OnAttachTransform", &DragMonsterController::OnAttachTransform);
  t.Field("OnTargetSuccessfullyPulled", &DragMonsterController::OnTargetSuccessfullyPulled);
  t.Field("onAnimationFinish", &DragMonsterController::onAnimationFinish);
  t.Method("SetEnabled", &DragMonsterController::SetEnabled);
  t.Method("PullTransform", &DragMonsterController::PullTransform);
  t.Method("OnAnimationFinish", &DragMonsterController::OnAnimationFinish);
}

}  // namespace wisp
