// The one way events reach Input: the SDL window and the headless input script call these as
// events arrive; they are queued and take effect in the next frame's Input phase, in the order
// fed. Positions are screen pixels, origin at the bottom left, y up (the window converts from
// its own top-left origin). Finger ids are small non-negative numbers chosen by the caller and
// reused only after the finger went up.
//
// Each change is visible for at least one frame: a touch, button or key that goes down and up
// between two frames reads "down" in one frame and "up" in the next.
#pragma once

#include <string_view>

#include "platform/input/key_code.h"

namespace wisp {

class InputFeed {
 public:
  static void TouchBegin(int fingerId, float x, float y);
  static void TouchMove(int fingerId, float x, float y);
  static void TouchEnd(int fingerId, float x, float y);
  static void TouchEnd(int fingerId);  // where it last was
  static void TouchCancel(int fingerId);
  // Button 0 left, 1 right, 2 middle; others are ignored.
  static void MouseDown(int button, float x, float y);
  static void MouseUp(int button, float x, float y);
  static void MouseMove(float x, float y);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // Typed text, UTF-8. Invalid sequences and control characters are dropped.
  static void TextInput(std::string_view utf8);
};

}  // namespace wisp
