// The cable puzzle: the cables are level objects (rope plugs the player drags into sockets); once
// they are all connected the level calls OnWinGame, which closes the minigame a second later.
#pragma once

#include "minigames/minigame_controller.h"

namespace wisp {

class CablesMinigame : public MinigameController {
 public:
  static constexpr float kCloseDelay = 1;  // seconds from the last connection to the close

  void OnWinGame() override;

 private:
  Sequence CloseAfterDelay();
};

}  // namespace wisp
