/*
 * Inverts the bool of a level event into possessionDisabled on the current ghost; without a ghost
 * the call does nothing and is not remembered.
 */
#include "ghost/global_possession_enabler.h"

#include "ghost/ghost_character.h"
#include "ghost/main_character.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void GlobalPossessionEnabler::PossessionEnabled(bool enabled) {
  if (GhostCharacter* ghost = MainCharacter()) ghost->possessionDisabled = !enabled;
}

WISP_COMPONENT(GlobalPossessionEnabler, Component) {
  t.Method("PossessionEnabled", &GlobalPossessionEnabler::PossessionEnabled);
}

}  // namespace wisp
