// The hidden developer gesture: twelve presses on a label postpone interstitials by 3000 s and
// flash the label.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Text;

class DebugTools : public Component {
 public:
  static constexpr float kInterstitialPostpone = 3000;  // seconds

  int clicksToEnable = 12;
  int currentClicks = 0;
  Ref<Text> label;

  void IncrementCounter();
  void EnableDev();
};

}  // namespace wisp
