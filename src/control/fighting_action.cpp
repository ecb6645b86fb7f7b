/*
 * Registers OnFightingKeyEvent by name, the call that completes the action.
 */
#include "control/fighting_action.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(FightingAction, CharacterAction) { t.Method("OnFightingKeyEvent", &FightingAction::OnFightingKeyEvent); }

}  // namespace wisp
