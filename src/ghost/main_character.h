// The ghost the game manager plays with (its currentMainCharacter), for the level components
// that act on it. Never creates a game manager: null when there is none or it names no ghost.
#pragma once

namespace wisp {

class GhostCharacter;

GhostCharacter* MainCharacter();

namespace LevelSession {
// The level session's current character as the ghost it is (core/level_session.h knows it only
// as a PlayerCharacter). The same as MainCharacter().
GhostCharacter* CurrentGhost();
}  // namespace LevelSession

}  // namespace wisp
