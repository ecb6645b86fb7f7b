#include "ghost/joystick_broadcast.h"

#include "platform/input/joystick.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

EventListOf<Vec2>& onJoystickMove() {
  static EventListOf<Vec2> list;
  return list;
}

void JoystickBroadcaster::Awake() {
  onJoystickMove() = EventListOf<Vec2>();
  joystick_ = GetComponent<Joystick>();
  if (joystick_)
    listenerId_ = joystick_->onMove.AddListener([](Vec2 amount) { onJoystickMove().Invoke(amount); }, this);
}

void JoystickBroadcaster::OnDestroy() {
  if (joystick_) joystick_->onMove.RemoveListener(listenerId_);
}

WISP_COMPONENT(JoystickBroadcaster, Component) {}

}  // namespace wisp
