// The joystick-move broadcast: one process-wide list of receivers of the on-screen joystick's
// amount (a vector no longer than 1, x right and y up on the screen). A JoystickBroadcaster on the
// joystick's object fires it right after the joystick's own onMove calls, on every update of the
// amount, and once with zero when the touch ends. Each broadcaster that wakes starts the list
// afresh, so subscriptions never outlive the scene that made them: subscribe from Start on
// (or later), never from Awake.
#pragma once

#include "platform/math/types.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class Joystick;

// The process-wide list (receivers add listeners with themselves as the owner).
EventListOf<Vec2>& onJoystickMove();

// Sits next to the Joystick and forwards its onMove to onJoystickMove.
class JoystickBroadcaster : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<Joystick> joystick_;
  int listenerId_ = 0;
};

}  // namespace wisp
