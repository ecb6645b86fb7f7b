// The player's ghost. Walking, hopping, the search for possessable things and possession itself
// live here; the game manager and many level components reach the ghost through
// GameManager::currentMainCharacter.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class GhostCharacter : public Component {};

}  // namespace wisp
