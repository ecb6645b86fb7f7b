#include "ghost/ghost_character.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(GhostCharacter, Component) {}

}  // namespace wisp
