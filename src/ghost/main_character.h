// The ghost the game manager plays with (its currentMainCharacter), for the level components
// that act on it. Never creates a game manager: null when there is none or it names no ghost.
#pragma once

namespace wisp {

class GhostCharacter;

GhostCharacter* MainCharacter();

}  // namespace wisp
