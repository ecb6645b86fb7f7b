// Delivering animation events: an event names an entry point, and every component of the
// animator's object whose registered type has it receives the call (like a message sent to the
// object). Internal to platform/anim.
#pragma once

#include <string>

#include "platform/anim/animator_controller.h"

namespace wisp {

class Object;

// Calls the event's function on each component of `object` that has it.
void SendAnimationEvent(Object& object, const AnimationEventDef& event);
// Why no component of `object` can take the event; empty when one can.
std::string AnimationEventProblem(const Object& object, const AnimationEventDef& event);

}  // namespace wisp
