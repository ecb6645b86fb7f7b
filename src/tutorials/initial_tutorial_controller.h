// Shows the joystick hint when the level starts; the level hides it through HideJoystickTutorial.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class InitialTutorialController : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

  void ShowJoystickTutorial();
  void HideJoystickTutorial();
};

}  // namespace wisp
