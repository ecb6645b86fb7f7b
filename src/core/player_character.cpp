/*
 * Registers the PlayerCharacter component type, with no fields or methods.
 */
#include "core/player_character.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(PlayerCharacter, Component) {}

}  // namespace wisp
