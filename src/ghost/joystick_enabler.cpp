/*
 * Gives level events two methods without parameters that both end in LevelSession::EnableJoystick,
 * so the component itself keeps no state.
 */
#include "ghost/joystick_enabler.h"

#include "core/level_session.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void JoystickEnabler::SetEnabled() { LevelSession::EnableJoystick(true); }
void JoystickEnabler::SetDisabled() { LevelSession::EnableJoystick(false); }

WISP_COMPONENT(JoystickEnabler, Component) {
  t.Method("SetEnabled", &JoystickEnabler::SetEnabled);
  t.Method("SetDisabled", &JoystickEnabler::SetDisabled);
}

}  // namespace wisp
