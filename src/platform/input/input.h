// platform/input owns what the player does with fingers, mouse and keyboard: the process-wide
// `Input` state read by game code (touches with phases, mouse buttons, keys, typed text), the
// `InputFeed` through which the SDL window and the headless input script report events, the
// gesture reset and the on-screen `Joystick`. Events are queued as they arrive and applied once
// per frame in the player loop's Input phase, so every "this frame" flag means one frame. The
// Input state knows nothing of windows, scripts or the UI; the joystick alone sits on the UI (it
// reads its rect and canvas from platform/ui), and nothing in platform/ui depends on it.
//
// Positions are screen pixels with the origin at the bottom left and y up (platform/device/
// screen.h). The frame order: the feed is applied, then the UI's pointer pass (platform/ui), then
// the joysticks, then every component's Update.
#pragma once

#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/types.h"

namespace wisp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;           // stable while the finger is down; kMouseFingerId for the mouse
  Vec2 position{0};           // pixels
  Vec2 deltaPosition{0};      // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Canceled;
};

class Input {
 public:
  // The finger id of the touch the left mouse button makes while it stands in for touches, and
  // the pointer id of the mouse in the UI.
  static constexpr int kMouseFingerId = -1;

  // Touches down this frame, oldest first. A touch is reported Began in the frame it comes down
  // and Ended (or Canceled) in the frame it goes up, then disappears; in between it is Moved or
  // Stationary. A touch that comes down and up between two frames still shows both frames.
  static int touchCount();
  // The touch at `index` (0 = oldest); an out-of-range index logs an error and gives a Canceled
  // touch, so phase tests on it are all false.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Mouse buttons 0 (left), 1 (right), 2 (middle): went down this frame, is held, went up.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();  // pixels

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // -1, 0 or 1 from the arrow keys and WASD: "Horizontal" (left/right) and "Vertical"
  // (down/up); 0 for other names. No smoothing.
  static float GetAxisRaw(std::string_view axis);
  // Text typed this frame (UTF-8, control characters removed).
  static const std::string& inputString();

  // Every pointer the UI should follow: the touches, plus the left mouse button as pointer
  // kMouseFingerId while it is held, when it is not already standing in for a touch.
  static const std::vector<Touch>& pointers();

  // As on phones, the oldest touch also drives mouse button 0 and the mouse position. Default on.
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);
  // Editor runs and the desktop window: the left mouse button stands in for a touch (finger id
  // kMouseFingerId), so touch-driven controls work with a mouse. Default off.
  static bool mouseStandsInForTouch();
  static void SetMouseStandsInForTouch(bool on);

  // Applies the events fed since the last frame. The player loop does this in its DeviceEvents
  // phase; call it directly only outside the loop.
  static void ApplyFrame();
  // Forgets everything: touches, buttons, keys, queued events; switches back to their defaults.
  static void Reset();
};

}  // namespace wisp
