// The character the player steers in a level, as core holds it: the game manager's
// currentMainCharacter. The ghost is the one kind; the ghost's folder reads it as the ghost
// (LevelSession::CurrentGhost in ghost/main_character.h).
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class PlayerCharacter : public Component {
 protected:
  PlayerCharacter() = default;
};

}  // namespace wisp
