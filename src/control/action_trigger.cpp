/*
 * Fires an event list when a watched collider enters and passes the possession and speed checks.
 * OnTriggerEnter runs those checks first, then the side effects, and last the event, either
 * directly or through FireAfterDelay. A touch that fails a check changes nothing, so it does not
 * use up a single-use trigger.
 */
#include "control/action_trigger.h"

#include <algorithm>

#include "control/breakable.h"
#include "core/achievement_progress.h"
#include "ghost/possessable.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/shape_renderer.h"

namespace wisp {

namespace {
// Only the magnitude counts, so a fall and a sideways push at the same rate are equal.
float SpeedOf(const Rigidbody& body) { return glm::length(body.velocity()); }
}  // namespace

void ActionTrigger::Start() {
  if (dontHideMesh) return;
  if (ShapeRenderer* shape = GetComponent<ShapeRenderer>()) shape->SetEnabled(false);
}

bool ActionTrigger::Watches(const Collider& c) const {
  if (reactionCollider.get() == &c) return true;
  return std::any_of(additionalReactors.begin(), additionalReactors.end(),
                     [&](const Ref<Collider>& r) { return r.get() == &c; });
}

// Despite its name, minForceToActivate is compared with speed. At 3, a body moving at (0, -4, 0)
// has speed 4 and passes, while (1, 0, 2) has about 2.24 and does not. Zero turns the check off,
// and a collider without a rigidbody passes.
bool ActionTrigger::FastEnough(const Collider& c) const {
  if (minForceToActivate == 0) return true;
  const Rigidbody* body = c.attachedRigidbody();
  return !body || SpeedOf(*body) >= minForceToActivate;
}

void ActionTrigger::OnTriggerEnter(Collider& other) {
  // The alreadyActivated mark blocks touches even with multipleActivations on; that option only
  // keeps this method from setting it.
  if (!Watches(other) || alreadyActivated) return;
  Object& toucher = other.gameObject();
  if (hasToBePossessed) {
    // The search also covers the parents, so the touching collider may sit on a child of the
    // possessable object.
    const Possessable* possessable = toucher.GetComponentInParent<Possessable>();
    if (!possessable || !possessable->isPossessed) return;
  }
  if (!FastEnough(other)) return;

  // The speed is read before the object is broken or released below, so it is the speed of the
  // touch itself.
  if (const Rigidbody* body = other.attachedRigidbody(); body && SpeedOf(*body) > kViolentSpeed)
    achievement_progress::Add(kViolentAchievement, 1);
  if (breakAndUnpossessOnTouch) {
    if (Breakable* breakable = toucher.GetComponentInParent<Breakable>()) breakable->Break();
    if (Possessable* possessable = toucher.GetComponentInParent<Possessable>()) possessable->UnPossess(&gameObject());
  }
  // Marked before the delay starts, so a second touch during the wait cannot start another one.
  // With multipleActivations, each accepted touch gets its own wait.
  if (!multipleActivations) alreadyActivated = true;
  if (delay != 0) StartSequence(FireAfterDelay());
  else onTriggerEnter.Invoke();
}

// Only the event waits; the achievement, the break and the release have already happened at the
// touch.
Sequence ActionTrigger::FireAfterDelay() {
  co_await Wait(delay);
  onTriggerEnter.Invoke();
}

WISP_COMPONENT(ActionTrigger, Component) {
  t.Field("reactionCollider", &ActionTrigger::reactionCollider);
  t.Field("additionalReactors", &ActionTrigger::additionalReactors);
  t.Field("alreadyActivated", &ActionTrigger::alreadyActivated);
  t.Field("onTriggerEnter", &ActionTrigger::onTriggerEnter);
  t.Field("delay", &ActionTrigger::delay);
  t.Field("dontHideMesh", &ActionTrigger::dontHideMesh);
  t.Field("minForceToActivate", &ActionTrigger::minForceToActivate);
  t.Field("breakAndUnpossessOnTouch", &ActionTrigger::breakAndUnpossessOnTouch);
  t.Field("multipleActivations", &ActionTrigger::multipleActivations);
  t.Field("hasToBePossessed", &ActionTrigger::hasToBePossessed);
  t.Method("SetCollider", &ActionTrigger::SetCollider);
}

}  // namespace wisp
