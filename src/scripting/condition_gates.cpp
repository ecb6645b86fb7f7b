/*
 * Lets event lists through depending on a stored flag; testing the flag does not change it, so
 * every call that passes fires the list again.
 */
#include "scripting/condition_gates.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

void ConditionalEvent::ExecuteIfTrue() {
  if (isTrue) onActivate.Invoke();
}

// Fires the same onActivate list as ExecuteIfTrue. For a given flag value just one of the two
// methods has an effect, so a script picks the case by the method it calls.
void ConditionalEvent::ExecuteIfFalse() {
  if (!isTrue) onActivate.Invoke();
}

// An attempt made while the condition is not met is dropped, not remembered: setting the condition
// later does not fire onTrigger by itself.
void TriggerCondition::TryActivateTrigger() {
  if (conditionOK) onTrigger.Invoke();
}

WISP_COMPONENT(ConditionalEvent, Component) {
  t.Field("isTrue", &ConditionalEvent::isTrue);
  t.Field("onActivate", &ConditionalEvent::onActivate);
  t.Method("SetCondition", &ConditionalEvent::SetCondition);
  t.Method("ExecuteIfTrue", &ConditionalEvent::ExecuteIfTrue);
  t.Method("ExecuteIfFalse", &ConditionalEvent::ExecuteIfFalse);
}

WISP_COMPONENT(TriggerCondition, Component) {
  t.Field("conditionOK", &TriggerCondition::conditionOK);
  t.Field("onTrigger", &TriggerCondition::onTrigger);
  t.Method("SetConditionDone", &TriggerCondition::SetConditionDone);
  t.Method("SetConditionUndone", &TriggerCondition::SetConditionUndone);
  t.Method("SetCondition", &TriggerCondition::SetCondition);
  t.Method("TryActivateTrigger", &TriggerCondition::TryActivateTrigger);
}

}  // namespace wisp
