// Shows its own object only while a catalogue item is still locked (an id no record has counts as
// locked): a level's reward that the player already owns stays hidden.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class SkinLockedCondition : public Component {
 public:
  std::string rewardID;  // a catalogue itemID

  void ActivateIfNotUnlocked();
};

}  // namespace wisp
