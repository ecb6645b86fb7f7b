// The joystick-move broadcast: one process-wide list of receivers of the on-screen joystick's
// amount (a vector no longer than 1, x right and y up on the screen). A JoystickBroadcaster
// fires it right after the joystick's own onMove calls, on every update of the amount, and once
// with zero when the touch ends. Each broadcaster that wakes starts the list afresh, so
// subscriptions never outlive the scene that made them: subscribe from Start on (or later),
// never from Awake.
#pragma once

#include "platform/math/types.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class Joystick;

// The process-wide list (receivers add listeners with themselves as the owner).
EventListOf<Vec2>& onJoystickMove();

// Forwards a joystick's onMove to onJoystickMove. It may sit on the joystick's object or on any
// object that is active when the scene loads (the joystick itself may start hidden).
class JoystickBroadcaster : public Component {
 public:
  Ref<Joystick> joystick;  // empty: the joystick on the same object

  void Awake() override;
  void OnDestroy() override;

 private:
  int listenerId_ = 0;
};

}  // namespace wisp
