#include "ghost/main_character.h"

#include "core/level_session.h"
#include "ghost/ghost_character.h"

namespace wisp {

GhostCharacter* LevelSession::CurrentGhost() { return dynamic_cast<GhostCharacter*>(CurrentCharacter()); }

GhostCharacter* MainCharacter() { return LevelSession::CurrentGhost(); }

}  // namespace wisp
