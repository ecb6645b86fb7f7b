/*
 * Relays one joystick's onMove into a function-local static list, which is created on first use
 * and lives as long as the process.
 */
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
  if (!joystick) joystick = GetComponent<Joystick>();
  if (joystick)
    listenerId_ = joystick->onMove.AddListener([](Vec2 amount) { onJoystickMove().Invoke(amount); }, this);
}

void JoystickBroadcaster::OnDestroy() {
  // Removes just the listener added in Awake, leaving the joystick's other listeners in place.
  if (joystick) joystick->onMove.RemoveListener(listenerId_);
}

WISP_COMPONENT(JoystickBroadcaster, Component) { t.Field("joystick", &JoystickBroadcaster::joystick); }

}  // namespace wisp
