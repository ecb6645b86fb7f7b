/*
 * Puts kCloseDelay between the win call and the base class's win, so the finished puzzle stays up
 * meanwhile.
 */
#include "minigames/cables_minigame.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

void CablesMinigame::OnWinGame() { StartSequence(CloseAfterDelay()); }

Sequence CablesMinigame::CloseAfterDelay() {
  co_await Wait(kCloseDelay);
  MinigameController::OnWinGame();
}

WISP_COMPONENT(CablesMinigame, MinigameController) {}

}  // namespace wisp
