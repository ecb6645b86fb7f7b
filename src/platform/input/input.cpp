/*
 * Turns queued input events into a per-frame snapshot held in one static State. ApplyFrame first
 * ages the last frame's touches and flags, then applies events, derives the mouse the game reads,
 * and builds the pointer list. An event that would undo a change made in the same frame is held
 * back, so short taps and clicks remain visible. The getters only read the snapshot, so answers
 * about touches, buttons and keys stay the same between two calls of ApplyFrame, unless Reset is
 * called.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/input/input_queue.h"
#include "platform/log/log.h"

namespace wisp {

using input_detail::FeedEvent;
using Kind = FeedEvent::Kind;

namespace {

struct Button {
  bool held = false;
  bool down = false;
  bool up = false;
};

struct State {
  std::vector<Touch> touches;  // real touches and the mouse's stand-in, in the order they came down
  std::vector<Touch> pointers;
  Button realMouse[3];
  Vec2 realMousePosition{0};
  // Taken before the frame's events are applied, so CollectPointers can work out the mouse's
  // movement.
  Vec2 realMouseLastFrame{0};
  Button mouse[3];  // as read by the game: the real buttons plus the simulated one
  Vec2 mousePosition{0};
  Button keys[kKeyCodeCount];
  std::string typed;
  std::optional<int> mouseFollowsFinger;  // the touch that drives the simulated mouse
  std::vector<FeedEvent> deferred;        // events that wait for the next frame
  bool simulateMouseWithTouches = true;
  bool mouseStandsInForTouch = false;
};

State& S() {
  static State state;
  return state;
}

bool IsOver(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Also finds a touch that ended this frame, since its record stays until the next ApplyFrame.
Touch* FindRecord(int fingerId) {
  for (Touch& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* FindDown(int fingerId) {
  Touch* t = FindRecord(fingerId);
  return t && !IsOver(*t) ? t : nullptr;
}

void MoveTouch(Touch& t, Vec2 to) {
  if (to == t.position) return;
  // Adds up over the frame: moves from (0,0) to (3,0) and then (5,1) leave a delta of (5,1). A
  // touch that began this frame stays Began even if it moves.
  t.deltaPosition += to - t.position;
  t.position = to;
  if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
}

void BeginTouch(int fingerId, Vec2 at) {
  if (Touch* t = FindDown(fingerId)) {  // a second "down" for a finger already down: a move
    MoveTouch(*t, at);
    return;
  }
  // Keeps one record per finger id, which FindRecord relies on. Anything removed here is already
  // over, and adding at the back keeps the oldest touch first.
  std::erase_if(S().touches, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  S().touches.push_back({fingerId, at, Vec2(0), TouchPhase::Began});
}

void EndTouch(int fingerId, const Vec2* at, TouchPhase phase) {
  Touch* t = FindDown(fingerId);
  if (!t) return;
  // The move comes before the phase is set, so the last delta is kept and Moved cannot replace the
  // final phase. A null position ends the touch where it was.
  if (at) MoveTouch(*t, *at);
  t->phase = phase;
}

// Which input an event belongs to. Once an event of a channel waits for the next frame, the
// later events of that channel wait too, so their order is kept.
struct Channel {
  int kind;  // 0 touch, 1 mouse, 2 key, 3 text
  int id;
  friend bool operator==(const Channel&, const Channel&) = default;
};

Channel ChannelOf(const FeedEvent& e) {
  switch (e.kind) {
    case Kind::TouchBegin:
    case Kind::TouchMove:
    case Kind::TouchEnd:
    case Kind::TouchEndInPlace:
    case Kind::TouchCancel: return {0, e.id};
    case Kind::MouseDown:
    case Kind::MouseUp:
    // All buttons and moves share one channel: when a release waits, later moves wait with it and
    // cannot overtake it.
    case Kind::MouseMove: return {1, 0};
    case Kind::KeyDown:
    case Kind::KeyUp: return {2, static_cast<int>(e.key)};
    case Kind::Text: break;
  }
  return {3, 0};
}

// The down/up state this event flips (a finger, a mouse button, a key), if it flips one.
std::optional<Channel> ChangeOf(const FeedEvent& e) {
  // Compares the event with the current state, so it must run before Apply. A repeated down, or an
  // up for something not held, flips nothing.
  const State& s = S();
  const Channel ch = ChannelOf(e);
  switch (e.kind) {
    case Kind::TouchBegin: return FindDown(e.id) ? std::nullopt : std::optional(ch);
    case Kind::TouchEnd:
    case Kind::TouchEndInPlace:
    case Kind::TouchCancel: return FindDown(e.id) ? std::optional(ch) : std::nullopt;
    // Names the button, unlike the shared waiting channel, so left and right can both go down in
    // one frame.
    case Kind::MouseDown: return s.realMouse[e.id].held ? std::nullopt : std::optional(Channel{1, e.id});
    case Kind::MouseUp: return s.realMouse[e.id].held ? std::optional(Channel{1, e.id}) : std::nullopt;
    case Kind::KeyDown: return s.keys[static_cast<int>(e.key)].held ? std::nullopt : std::optional(ch);
    case Kind::KeyUp: return s.keys[static_cast<int>(e.key)].held ? std::optional(ch) : std::nullopt;
    default: return std::nullopt;
  }
}

void Apply(const FeedEvent& e) {
  State& s = S();
  switch (e.kind) {
    case Kind::TouchBegin: BeginTouch(e.id, e.position); break;
    case Kind::TouchMove:
      if (Touch* t = FindDown(e.id)) MoveTouch(*t, e.position);
      break;
    case Kind::TouchEnd: EndTouch(e.id, &e.position, TouchPhase::Ended); break;
    case Kind::TouchEndInPlace: EndTouch(e.id, nullptr, TouchPhase::Ended); break;
    case Kind::TouchCancel: EndTouch(e.id, nullptr, TouchPhase::Canceled); break;
    case Kind::MouseDown: {
      s.realMousePosition = e.position;
      Button& b = s.realMouse[e.id];
      // A repeated down while held does not raise the down flag again.
      if (!b.held) b.held = b.down = true;
      if (e.id == 0 && s.mouseStandsInForTouch) BeginTouch(Input::kMouseFingerId, e.position);
      break;
    }
    case Kind::MouseUp: {
      s.realMousePosition = e.position;
      Button& b = s.realMouse[e.id];
      if (b.held) {
        b.held = false;
        b.up = true;
      }
      if (e.id == 0 && s.mouseStandsInForTouch)
        EndTouch(Input::kMouseFingerId, &e.position, TouchPhase::Ended);
      break;
    }
    case Kind::MouseMove:
      s.realMousePosition = e.position;
      if (s.mouseStandsInForTouch)
        if (Touch* t = FindDown(Input::kMouseFingerId)) MoveTouch(*t, e.position);
      break;
    case Kind::KeyDown: {
      Button& k = s.keys[static_cast<int>(e.key)];
      if (!k.held) k.held = k.down = true;
      break;
    }
    case Kind::KeyUp: {
      Button& k = s.keys[static_cast<int>(e.key)];
      if (k.held) {
        k.held = false;
        k.up = true;
      }
      break;
    }
    case Kind::Text: s.typed += e.text; break;
  }
}

void ApplyEvents() {
  State& s = S();
  // Events held back earlier are older than the queued ones, so they go first.
  std::vector<FeedEvent> events = std::move(s.deferred);
  s.deferred.clear();
  auto& queue = input_detail::Queue();
  events.insert(events.end(), std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
  queue.clear();

  std::vector<Channel> waiting, changed;
  auto contains = [](const std::vector<Channel>& v, const Channel& c) {
    return std::find(v.begin(), v.end(), c) != v.end();
  };
  // A key's down, up and down arriving together take three frames: the first down is applied now,
  // the up next frame, and the second down in the frame after. Other keys and fingers are not
  // delayed.
  for (FeedEvent& e : events) {
    const Channel ch = ChannelOf(e);
    if (contains(waiting, ch)) {
      s.deferred.push_back(std::move(e));
      continue;
    }
    const std::optional<Channel> change = ChangeOf(e);
    if (change && contains(changed, *change)) {  // it would hide this frame's change
      waiting.push_back(ch);
      s.deferred.push_back(std::move(e));
      continue;
    }
    Apply(e);
    if (change) changed.push_back(*change);
  }
}

// Mouse button 0 and the mouse position follow the oldest touch, from the frame it comes down
// to the frame it goes up.
void SimulateMouse() {
  State& s = S();
  std::copy(std::begin(s.realMouse), std::end(s.realMouse), std::begin(s.mouse));
  s.mousePosition = s.realMousePosition;
  if (!s.simulateMouseWithTouches) {
    s.mouseFollowsFinger.reset();
    return;
  }
  // Only a touch that began this frame can be picked. When the followed finger lifts, one that was
  // already down earlier does not take over.
  if (!s.mouseFollowsFinger) {
    for (const Touch& t : s.touches)
      if (t.fingerId != Input::kMouseFingerId && t.phase == TouchPhase::Began) {
        s.mouseFollowsFinger = t.fingerId;
        s.mouse[0].down = true;
        break;
      }
    if (!s.mouseFollowsFinger) return;
  }
  // Needs the record even after the touch has ended, both to raise the up flag and to report the
  // release position.
  const Touch* t = FindRecord(*s.mouseFollowsFinger);
  if (!t || IsOver(*t)) {
    s.mouse[0].up = true;
    s.mouseFollowsFinger.reset();
  } else {
    s.mouse[0].held = true;
  }
  if (t) s.mousePosition = t->position;
}

void CollectPointers() {
  State& s = S();
  s.pointers = s.touches;
  const Button& left = s.realMouse[0];
  // The frame of the release is included so that the UI gets an Ended pointer. While the mouse
  // stands in for a touch, it is already in the copied list.
  if (s.mouseStandsInForTouch || !(left.held || left.up)) return;
  const Vec2 delta = s.realMousePosition - s.realMouseLastFrame;
  // Down is tested first, so a press that also moved is Began, not Moved.
  TouchPhase phase = left.down          ? TouchPhase::Began
                     : left.up          ? TouchPhase::Ended
                     : delta != Vec2(0) ? TouchPhase::Moved
                                        : TouchPhase::Stationary;
  s.pointers.push_back({Input::kMouseFingerId, s.realMousePosition, delta, phase});
}

bool ValidButton(int button) { return button >= 0 && button < 3; }
// Rejects 0 as well as values past the table, so the getters answer false for them.
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount; }

}  // namespace

void Input::ApplyFrame() {
  State& s = S();
  // Finished touches must go before the loop below, which would otherwise turn them back into
  // Stationary ones.
  std::erase_if(s.touches, IsOver);
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
  if (!s.mouseStandsInForTouch)
    if (Touch* t = FindDown(kMouseFingerId)) t->phase = TouchPhase::Canceled;
  for (Button& b : s.realMouse) b.down = b.up = false;
  for (Button& k : s.keys) k.down = k.up = false;
  s.typed.clear();
  s.realMouseLastFrame = s.realMousePosition;

  // The order matters: the simulated mouse and the pointers are both built from the touches these
  // events produce.
  ApplyEvents();
  SimulateMouse();
  CollectPointers();
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = S().touches;
  if (index >= 0 && index < static_cast<int>(touches.size())) return touches[index];
  Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
             std::to_string(touches.size()) + " touches)");
  return Touch{};
}

// The reference is to the live list, whose contents change with the next ApplyFrame; copy it to
// keep a frame's touches.
const std::vector<Touch>& Input::touches() { return S().touches; }
const std::vector<Touch>& Input::pointers() { return S().pointers; }

// Reads the combined mouse, so a followed touch counts as button 0 here.
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().mouse[button].down; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().mouse[button].held; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().mouse[button].up; }
Vec2 Input::mousePosition() { return S().mousePosition; }

bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().keys[static_cast<int>(key)].down; }
bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().keys[static_cast<int>(key)].held; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().keys[static_cast<int>(key)].up; }

// Covers keys only; mouse buttons and touches do not count.
bool Input::anyKeyDown() {
  return std::any_of(std::begin(S().keys), std::end(S().keys), [](const Button& k) { return k.down; });
}

float Input::GetAxisRaw(std::string_view axis) {
  // Two keys for the same direction still give 1, and opposite directions cancel: D with A is 1 -
  // 1 = 0.
  auto pressed = [](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
  if (axis == "Horizontal")
    return pressed(KeyCode::RightArrow, KeyCode::D) - pressed(KeyCode::LeftArrow, KeyCode::A);
  if (axis == "Vertical")
    return pressed(KeyCode::UpArrow, KeyCode::W) - pressed(KeyCode::DownArrow, KeyCode::S);
  return 0;
}

const std::string& Input::inputString() { return S().typed; }

bool Input::simulateMouseWithTouches() { return S().simulateMouseWithTouches; }
// Takes effect at the next ApplyFrame.
void Input::SetSimulateMouseWithTouches(bool on) { S().simulateMouseWithTouches = on; }
bool Input::mouseStandsInForTouch() { return S().mouseStandsInForTouch; }
void Input::SetMouseStandsInForTouch(bool on) { S().mouseStandsInForTouch = on; }

void Input::Reset() {
  S() = State{};
  // The queue lives outside State, so it is cleared separately. A finger still down is forgotten,
  // and its later moves and end are ignored.
  input_detail::Queue().clear();
}

}  // namespace wisp
