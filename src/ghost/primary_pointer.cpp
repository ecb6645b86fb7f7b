/*
 * Answers pointer questions from the current frame's input alone, keeping nothing between calls.
 * Each query looks at the first touch and otherwise turns to mouse button 0 or the mouse position.
 */
#include "ghost/primary_pointer.h"

#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace wisp::pointer {

namespace {
bool HasTouch() { return Input::touchCount() > 0; }
// Needs at least one touch, since front() on an empty list is undefined; callers test HasTouch()
// first.
TouchPhase FirstTouchPhase() { return Input::touches().front().phase; }
bool MouseCounts() { return Input::mouseStandsInForTouch() || Application::isEditor(); }
}  // namespace

bool PressedThisFrame() {
  if (HasTouch() && FirstTouchPhase() == TouchPhase::Began) return true;
  return Input::GetMouseButtonDown(0);
}

bool Held() {
  if (HasTouch()) {
    TouchPhase p = FirstTouchPhase();
    // A finger in its Ended or Canceled frame no longer counts as held, and the mouse button
    // decides instead.
    if (p != TouchPhase::Ended && p != TouchPhase::Canceled) return true;
  }
  return Input::GetMouseButton(0);
}

bool ReleasedThisFrame() {
  if (HasTouch() && FirstTouchPhase() == TouchPhase::Ended) return true;
  return Input::GetMouseButtonUp(0);
}

Vec2 Position() { return HasTouch() ? Input::touches().front().position : Input::mousePosition(); }

// A release that a button, slider or field handled is that control's, not a tap.
bool TapEndedThisFrame() {
  // While the first touch is ending, its own finger id settles the answer and the mouse is not
  // consulted.
  if (HasTouch() && FirstTouchPhase() == TouchPhase::Ended)
    return !UI::CameDownOnControl(Input::touches().front().fingerId);
  return MouseCounts() && Input::GetMouseButtonUp(0) && !UI::CameDownOnControl(Input::kMouseFingerId);
}

}  // namespace wisp::pointer
