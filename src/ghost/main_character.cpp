#include "ghost/main_character.h"

#include "core/game_manager.h"
#include "ghost/ghost_character.h"

namespace wisp {

GhostCharacter* MainCharacter() {
  GameManager* manager = GameManager::existing();
  return manager ? manager->currentMainCharacter.get() : nullptr;
}

}  // namespace wisp
