// Lets level events show or hide the on-screen joystick.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class JoystickEnabler : public Component {
 public:
  void SetEnabled();
  void SetDisabled();
};

}  // namespace wisp
