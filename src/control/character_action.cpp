/*
 * Runs an action after a delay: a request starts a countdown, which fires OnActionStart and then
 * calls the virtual PerformAction. Derived actions override that last step and can call this
 * version for the animation.
 */
#include "control/character_action.h"

#include "platform/anim/animator.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

Object& CharacterAction::actedUpon() const {
  Object* target = affectedTransform.get();
  return target ? *target : gameObject();
}

void CharacterAction::Start() {
  if (autoStart) DoAction();
}

void CharacterAction::DoAction() { StartSequence(Countdown()); }

Sequence CharacterAction::Countdown() {
  co_await Wait(delay);
  // The event comes first, so its listeners are called before the animation or a derived action's
  // work begins.
  OnActionStart.Invoke();
  PerformAction();
}

// Also registered as a method of its own; called directly, it skips both the delay and
// OnActionStart.
void CharacterAction::PerformAction() {
  // Inactive children are searched too, so an animator on a hidden model is still found.
  Animator* anim = actedUpon().GetComponentInChildren<Animator>(/*includeInactive=*/true);
  if (!anim) return;
  if (!animationTrigger.empty()) anim->SetTrigger(animationTrigger);
  if (!animationBool.empty()) anim->SetBool(animationBool, true);
}

WISP_COMPONENT(CharacterAction, Component) {
  t.Field("autoStart", &CharacterAction::autoStart);
  t.Field("delay", &CharacterAction::delay);
  t.Field("affectedTransform", &CharacterAction::affectedTransform);
  t.Field("animationTrigger", &CharacterAction::animationTrigger);
  t.Field("animationBool", &CharacterAction::animationBool);
  t.Field("OnActionStart", &CharacterAction::OnActionStart);
  t.Field("OnActionCompleted", &CharacterAction::OnActionCompleted);
  t.Method("DoAction", &CharacterAction::DoAction);
  t.Method("PerformAction", &CharacterAction::PerformAction);
}

}  // namespace wisp
