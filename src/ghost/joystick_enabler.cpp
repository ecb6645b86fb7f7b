#include "ghost/joystick_enabler.h"

#include "core/game_manager.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void JoystickEnabler::SetEnabled() { GameManager::get()->EnableJoystick(true); }
void JoystickEnabler::SetDisabled() { GameManager::get()->EnableJoystick(false); }

WISP_COMPONENT(JoystickEnabler, Component) {
  t.Method("SetEnabled", &JoystickEnabler::SetEnabled);
  t.Method("SetDisabled", &JoystickEnabler::SetDisabled);
}

}  // namespace wisp
