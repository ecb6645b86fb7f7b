#include "ghost/main_character.h"

#include "core/level_session.h"
#include "ghost/ghost_character.h"

namespace wisp {

GhostCharacter* LevelSession::CurrentGhost() {
  // Crowds of level components ask every frame: the cast is kept while the character stays the
  // same object (a live one is never at another's address).
  static Ref<PlayerCharacter> castFrom;
  static GhostCharacter* cast = nullptr;
  PlayerCharacter* character = CurrentCharacter();
  if (!character) return nullptr;
  if (castFrom.get() != character) {
    castFrom = character;
    cast = dynamic_cast<GhostCharacter*>(character);
  }
  return cast;
}

GhostCharacter* MainCharacter() { return LevelSession::CurrentGhost(); }

}  // namespace wisp
