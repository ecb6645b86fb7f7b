// Gives coins from a level event: they fly into the counter from this object's place on screen.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class CoinGiver : public Component {
 public:
  void AddCoins(int nCoins);
};

}  // namespace wisp
