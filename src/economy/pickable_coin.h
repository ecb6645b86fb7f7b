// A big coin in a level, worth 5. When the ghost (or a "CoinPicker") enters its trigger it plays
// its own pickup sound, makes the CoinPick effect, hides itself for good, flies 5 coins into the
// counter and gives a medium haptic pulse.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class PickableCoin : public Component {
 public:
  static constexpr int kValue = 5;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wisp
