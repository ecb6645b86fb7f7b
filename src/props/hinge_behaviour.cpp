/*
 * Plays a tween out or back on each Trigger, choosing direction, ease and event list from
 * `hinged`.
 */
#include "props/hinge_behaviour.h"

#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void HingeBehaviour::Trigger() {
  if (!hinged) Move(movement, firstEase, OnHingeON);
  else Move(-movement, secondEase, OnHingeOff);
  // Flips as the movement starts, not when it ends, so a Trigger halfway through already picks the
  // opposite direction.
  hinged = !hinged;
}

void HingeBehaviour::Move(const Vec3& to, Ease ease, const EventList& done) {
  Tween tween = movementType == MovementType::LocalRotate ? DOLocalRotate(transform(), to, duration)
                                                          : DOLocalMove(transform(), to, duration);
  Ref<HingeBehaviour> self(this);
  // Points at a member of this component, so it is valid only while the component lives; the
  // callback checks `self` before using it. Don't pass Move a temporary list.
  const EventList* list = &done;
  tween.SetEase(ease).SetRelative(relative).OnComplete([self, list] {
    if (self) list->Invoke();
  });
}

WISP_COMPONENT(HingeBehaviour, Component) {
  t.Field("hinged", &HingeBehaviour::hinged);
  t.Field("movementType", &HingeBehaviour::movementType);
  t.Field("movement", &HingeBehaviour::movement);
  t.Field("duration", &HingeBehaviour::duration);
  t.Field("firstEase", &HingeBehaviour::firstEase);
  t.Field("secondEase", &HingeBehaviour::secondEase);
  t.Field("relative", &HingeBehaviour::relative);
  t.Field("OnHingeON", &HingeBehaviour::OnHingeON);
  t.Field("OnHingeOff", &HingeBehaviour::OnHingeOff);
  t.Method("Trigger", &HingeBehaviour::Trigger);
}

}  // namespace wisp
