#include "control/action_trigger_with_exit.h"

#include "ghost/possessable.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "props/breaking_behaviour.h"

namespace wisp {

void ActionTriggerWithExit::OnTriggerExit(Collider& other) {
  if (!Watches(other) || exitActivated || !FastEnough(other)) return;
  if (breakAndUnpossessOnTouch)
    if (BreakingBehaviour* breaking = other.gameObject().GetComponentInParent<BreakingBehaviour>()) {
      breaking->Break();
      if (Possessable* possessable = breaking->GetComponent<Possessable>()) possessable->UnPossess(&gameObject());
    }
  if (!multipleActivations) exitActivated = true;
  onTriggerExit.Invoke();
}

WISP_COMPONENT(ActionTriggerWithExit, ActionTrigger) {
  t.Field("onTriggerExit", &ActionTriggerWithExit::onTriggerExit);
  t.Field("exitActivated", &ActionTriggerWithExit::exitActivated);
}

}  // namespace wisp
