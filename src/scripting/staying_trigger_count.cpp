/*
 * Measures how long one collider stays in the zone. The enter and exit callbacks only switch
 * isInContact and fire their events, while Update uses up `countdown` as long as that flag is set;
 * isFull then shuts off all three.
 */
#include "scripting/staying_trigger_count.h"

#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"
#include "scripting/zone_shape.h"

namespace wisp {

void StayingTriggerCount::Start() { HideZoneShape(*this); }

void StayingTriggerCount::OnTriggerEnter(Collider& other) {
  if (!Counts(other)) return;
  isInContact = true;
  onTriggerEnter.Invoke();
}

void StayingTriggerCount::OnTriggerExit(Collider& other) {
  if (!Counts(other)) return;
  isInContact = false;
  onTriggerExit.Invoke();
}

void StayingTriggerCount::Update() {
  if (!isInContact || isFull) return;
  // Scaled by frame time, so the result does not depend on the frame rate: a countdown of 100 at a
  // speed of 2 takes 50 s of contact, in one stay or several.
  countdown -= decrementSpeed * Time::deltaTime();
  if (countdown > 0) return;
  // Set before the events fire, so the collider's real exit later does not fire onTriggerExit
  // again.
  isFull = true;
  onTriggerExit.Invoke();
  OnCountDone.Invoke();
}

WISP_COMPONENT(StayingTriggerCount, Component) {
  t.Field("reactionCollider", &StayingTriggerCount::reactionCollider);
  t.Field("isFull", &StayingTriggerCount::isFull);
  t.Field("countdown", &StayingTriggerCount::countdown);
  t.Field("decrementSpeed", &StayingTriggerCount::decrementSpeed);
  t.Field("isInContact", &StayingTriggerCount::isInContact);
  t.Field("OnCountDone", &StayingTriggerCount::OnCountDone);
  t.Field("onTriggerEnter", &StayingTriggerCount::onTriggerEnter);
  t.Field("onTriggerExit", &StayingTriggerCount::onTriggerExit);
}

}  // namespace wisp
