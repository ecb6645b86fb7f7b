/*
 * Forwards the global gesture reset to the joysticks, idling them all.
 */
#include "platform/input/gestures.h"

#include "platform/input/joystick.h"

namespace wisp {

void Gestures::ResetAll() { Joystick::IdleAll(); }

}  // namespace wisp
