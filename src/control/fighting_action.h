// A fight move: the base action starts the fighting animation; the action completes when the
// animation's key moment (or a level event) calls OnFightingKeyEvent.
#pragma once

#include "control/character_action.h"

namespace wisp {

class FightingAction : public CharacterAction {
 public:
  void OnFightingKeyEvent() { OnActionCompleted.Invoke(); }
};

}  // namespace wisp
