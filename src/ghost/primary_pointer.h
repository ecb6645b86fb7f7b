// The player's primary pointer as the ghost's controls read it: the first touch, or the left
// mouse button (which stands in for a finger on the desktop and in editor runs).
#pragma once

#include "platform/math/types.h"

namespace wisp::pointer {

// The primary pointer came down this frame.
bool PressedThisFrame();
// The primary pointer is down (including the frame it came down).
bool Held();
// The primary pointer went up this frame.
bool ReleasedThisFrame();
// Where the primary pointer is, in screen pixels (bottom-left origin).
Vec2 Position();

// The ghost's tap: touch number 0 ending this frame, or the left mouse button going up this
// frame where the mouse stands in for touches; not when it came down on an interactable UI
// control (the start button's release is not a tap; the joystick's is).
bool TapEndedThisFrame();

}  // namespace wisp::pointer
