// The HUD's tap contest as core and the subsystems below the minigames see it: started with a
// callback that later receives whether the player won. The minigame itself derives from it.
#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace wisp {

class TapContest : public Component {
 public:
  using Result = std::function<void(bool playerWon)>;
  virtual void StarGame(Result onFinish) = 0;
};

}  // namespace wisp
