// A little coin, worth 1, usually thrown out by a burst. Collected like a big coin (LittleCoinPick
// effect, no sound, no haptics). While it is more than 0.15 above the ghost it drifts at 2 units
// per second along the direction from the ghost to itself, in its own axes.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class PickableLittleCoin : public Component {
 public:
  static constexpr int kValue = 1;
  static constexpr float kDriftSpeed = 2;       // units per second
  static constexpr float kDriftAboveHeight = 0.15f;

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wisp
