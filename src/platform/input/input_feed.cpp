/*
 * Turns touch, mouse, key and text calls into FeedEvent records appended to one shared queue.
 * Finger ids, buttons and keys are checked and text is cleaned before anything is stored, and a
 * rejected call leaves the queue untouched. No input state changes here: the queue only keeps the
 * calls in the order they were made.
 */
#include "platform/input/input_feed.h"

#include <string>

#include "platform/input/input_queue.h"
#include "platform/input/utf8.h"
#include "platform/log/log.h"

namespace wisp {

using input_detail::FeedEvent;
using Kind = FeedEvent::Kind;

namespace input_detail {
// A function-local static, created on the first call and handed out by reference, so feeder and
// reader work on the same storage. There is no locking, so both belong on one thread.
std::vector<FeedEvent>& Queue() {
  static std::vector<FeedEvent> queue;
  return queue;
}
}  // namespace input_detail

namespace {
void Push(Kind kind, int id, float x = 0, float y = 0) {
  input_detail::Queue().push_back({kind, id, Vec2(x, y), KeyCode::None, {}});
}

bool ValidFinger(int fingerId) {
  if (fingerId >= 0) return true;
  Log::Error("input: finger id " + std::to_string(fingerId) + " is negative; the event is ignored");
  return false;
}

bool ValidButton(int button) { return button >= 0 && button <= 2; }

// None is 0 and the last key, RightShift, is 48, so the kCount marker, 49, is turned away too.
bool ValidKey(KeyCode key) { return key != KeyCode::None && static_cast<int>(key) < kKeyCodeCount; }
}  // namespace

void InputFeed::TouchBegin(int fingerId, float x, float y) {
  if (ValidFinger(fingerId)) Push(Kind::TouchBegin, fingerId, x, y);
}
void InputFeed::TouchMove(int fingerId, float x, float y) {
  if (ValidFinger(fingerId)) Push(Kind::TouchMove, fingerId, x, y);
}
void InputFeed::TouchEnd(int fingerId, float x, float y) {
  if (ValidFinger(fingerId)) Push(Kind::TouchEnd, fingerId, x, y);
}
void InputFeed::TouchEnd(int fingerId) {
  // The stored position is just the default (0, 0); the separate kind tells the reader not to use
  // it.
  if (ValidFinger(fingerId)) Push(Kind::TouchEndInPlace, fingerId);
}
void InputFeed::TouchCancel(int fingerId) {
  if (ValidFinger(fingerId)) Push(Kind::TouchCancel, fingerId);
}
void InputFeed::MouseDown(int button, float x, float y) {
  if (ValidButton(button)) Push(Kind::MouseDown, button, x, y);
}
void InputFeed::MouseUp(int button, float x, float y) {
  if (ValidButton(button)) Push(Kind::MouseUp, button, x, y);
}
void InputFeed::MouseMove(float x, float y) { Push(Kind::MouseMove, 0, x, y); }
void InputFeed::KeyDown(KeyCode key) {
  if (ValidKey(key)) input_detail::Queue().push_back({Kind::KeyDown, 0, Vec2(0), key, {}});
}
void InputFeed::KeyUp(KeyCode key) {
  if (ValidKey(key)) input_detail::Queue().push_back({Kind::KeyUp, 0, Vec2(0), key, {}});
}
void InputFeed::TextInput(std::string_view text) {
  std::string clean = utf8::Clean(text);
  // Text made up only of control characters, such as a lone newline, cleans to nothing and queues
  // no event.
  if (!clean.empty())
    input_detail::Queue().push_back({Kind::Text, 0, Vec2(0), KeyCode::None, std::move(clean)});
}

}  // namespace wisp
