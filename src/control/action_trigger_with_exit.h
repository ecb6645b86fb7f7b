// An action trigger that also reacts when a watched collider leaves: the exit fires
// onTriggerExit at once (no delay, no possession test, no achievement), with its own once-only
// flag, and may break what leaves and let the ghost out of it.
#pragma once

#include "control/action_trigger.h"

namespace wisp {

class ActionTriggerWithExit : public ActionTrigger {
 public:
  EventList onTriggerExit;
  bool exitActivated = false;

  void OnTriggerExit(Collider& other) override;
};

}  // namespace wisp
