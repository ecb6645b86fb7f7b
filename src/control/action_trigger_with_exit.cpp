/*
 * Handles a watched collider leaving the volume: the base's watch and speed tests gate it, then
 * what left may be broken and rid of the ghost before the exit event fires.
 */
#include "control/action_trigger_with_exit.h"

#include "control/breakable.h"
#include "ghost/possessable.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void ActionTriggerWithExit::OnTriggerExit(Collider& other) {
  if (!Watches(other) || exitActivated || !FastEnough(other)) return;
  if (breakAndUnpossessOnTouch)
    if (Breakable* breakable = other.gameObject().GetComponentInParent<Breakable>()) {
      breakable->Break();
      // Breakable is not itself a component, so the cast is what gives access to the Possessable
      // beside it.
      if (auto* broken = dynamic_cast<Component*>(breakable))
        if (Possessable* possessable = broken->GetComponent<Possessable>()) possessable->UnPossess(&gameObject());
    }
  // Set before the event, so a listener that leads back here finds the exit already spent.
  if (!multipleActivations) exitActivated = true;
  onTriggerExit.Invoke();
}

WISP_COMPONENT(ActionTriggerWithExit, ActionTrigger) {
  t.Field("onTriggerExit", &ActionTriggerWithExit::onTriggerExit);
  t.Field("exitActivated", &ActionTriggerWithExit::exitActivated);
}

}  // namespace wisp
