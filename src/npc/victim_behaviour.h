// A hostage: shows its help message when the level starts and wins the level one second after it
// is released (OnHostageReleased, called by the level's events), with a happy sound if it has one.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Canvas;

class VictimBehaviour : public Component {
 public:
  static constexpr float kWinDelay = 1;  // seconds from the release to the win

  Ref<Canvas> messageCanvas;  // the first canvas on the hostage or its children, inactive ones included
  bool winOnRelease = true;
  bool displayHelpOnLevelStart = true;

  void Start() override;
  void OnDestroy() override;

  void DisplayHelpCanvas();
  void OnHostageReleased();

 private:
};

}  // namespace wisp
