// Waits for a tap anywhere on the screen: EnablePress arms it after timeBeforeCanPress seconds,
// and the next tap (a touch or the left mouse button coming down) fires OnPlayerPress once.
// Each arming yields exactly one press.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ActivateOnPress : public Component {
 public:
  float timeBeforeCanPress = 1;  // seconds from EnablePress to being armed
  EventList OnPlayerPress;
  bool canPress = false;

  void EnablePress();
  void Update() override;

 private:
  Sequence ArmLater();
};

}  // namespace wisp
