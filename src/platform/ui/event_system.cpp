#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_walk.h"

namespace wisp {

struct EventSystem::PointerState {
  int id = 0;
  Vec2 pressPosition{0};
  Vec2 position{0};
  Ref<Graphic> pressedGraphic;
  Ref<Selectable> pressed;  // the control it came down on, if that was interactable
  bool onControl = false;   // came down on an interactable control (even one since destroyed)
  Ref<Dropdown> dropdown;   // the open drop-down whose row it came down on
  int row = -1;
  bool overUI = false;    // came down on the UI
  bool released = false;  // went up this frame; forgotten next frame
  Ref<ScrollView> scroller;  // the scroll view it came down in, which takes it once it drags
  bool scrolling = false;
};

namespace {

using PointerState = EventSystem::PointerState;

struct State {
  std::vector<PointerState> pointers;
  Ref<InputField> focused;
  Ref<Dropdown> expanded;
};

State& S() {
  static State state;
  return state;
}

PointerState* FindPointer(int id) {
  for (PointerState& p : S().pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// The control a hit on this graphic goes to: the nearest enabled one above it. A control that is
// not interactable still takes the hit (and ignores it).
Selectable* ControlFor(const Graphic* g) {
  if (!g) return nullptr;
  for (const Transform* t = &g->transform(); t; t = t->parent()) {
    Selectable* found = nullptr;
    ui_lookup::ForEach<Selectable>(t->gameObject(), [&](Selectable& s) {
      if (!found && s.enabled()) found = &s;
    });
    if (found) return found;
  }
  return nullptr;
}

// The scroll view a hit on this graphic may become a drag of: the nearest enabled one above it.
ScrollView* ScrollerFor(const Graphic* g) {
  if (!g) return nullptr;
  for (const Transform* t = &g->transform(); t; t = t->parent())
    if (ScrollView* view = ui_lookup::Find<ScrollView>(t->gameObject()); view && view->enabled()) return view;
  return nullptr;
}

PointerEventData EventOf(const PointerState& p) { return {p.id, p.position, p.pressPosition}; }

bool OverOpenList(Vec2 pixels) {
  const Dropdown* d = S().expanded.get();
  return d && d->ItemAt(pixels) >= 0;
}

}  // namespace

Graphic* EventSystem::Raycast(Vec2 pixels) {
  Graphic* top = nullptr;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
    if (canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
    ui_walk::Walk(*canvas, [&](Object& o, const UiLayout& layout, const ui_walk::GroupState& group) {
      if (!group.blocksRaycasts) return;
      ui_lookup::ForEach<Graphic>(o, [&](Graphic& g) {
        if (g.enabled() && g.raycastTarget && group.Hits(pixels) && layout.Contains(pixels)) top = &g;
      });
    });
  }
  return top;
}

void EventSystem::Down(const Touch& t) {
  PointerState p;
  p.id = t.fingerId;
  p.pressPosition = p.position = t.position;
  p.overUI = true;
  if (Dropdown* open = S().expanded.get()) {
    const int row = open->ItemAt(t.position);
    if (row >= 0) {
      p.dropdown = open;
      p.row = row;
      S().pointers.push_back(p);
      return;
    }
    if (ControlFor(EventSystem::Raycast(t.position)) != open) {  // a tap elsewhere only closes the list
      open->Hide();
      S().pointers.push_back(p);
      return;
    }
  }
  Graphic* hit = EventSystem::Raycast(t.position);
  p.pressedGraphic = hit;
  p.overUI = hit != nullptr;
  p.scroller = ScrollerFor(hit);
  Selectable* control = ControlFor(hit);
  if (InputField* editing = S().focused.get(); editing && editing != control) EventSystem::Focus(nullptr);
  if (control && control->IsInteractable()) {
    p.pressed = control;
    p.onControl = true;
    ++control->pressCount_;
    control->OnPointerDown(EventOf(p));
  }
  S().pointers.push_back(p);
}

void EventSystem::Drag(PointerState& p, const Touch& t) {
  const Vec2 last = p.position;
  p.position = t.position;
  ScrollView* scroller = p.scroller.get();
  if (p.scrolling) {
    if (scroller) scroller->DragBy(p.position - last);  // a finger held still slows the glide to come
    return;
  }
  if (t.deltaPosition == Vec2(0)) return;
  Selectable* control = p.pressed.get();
  if (scroller && !p.scrolling && !(control && control->TakesDrags()) &&
      glm::length(p.position - p.pressPosition) > scroller->dragThreshold) {
    // The press becomes a drag of the view: the control it came down on lets go without a click.
    p.scrolling = true;
    if (control) {
      control->pressCount_ = std::max(0, control->pressCount_ - 1);
      control->OnPointerUp(EventOf(p));
      p.pressed = nullptr;
    }
    scroller->BeginDrag();
    scroller->DragBy(p.position - p.pressPosition);  // the content stays under the finger
    return;
  }
  if (control && control->IsInteractable()) control->OnDrag(EventOf(p));
}

void EventSystem::Up(PointerState& p, Vec2 position, bool click) {
  p.position = position;
  p.released = true;
  if (p.scrolling) {
    if (ScrollView* scroller = p.scroller.get()) scroller->EndDrag();
    return;
  }
  if (Dropdown* d = p.dropdown.get()) {
    if (click && d->isExpanded() && d->ItemAt(position) == p.row) {
      d->SetValue(p.row);
      d->Hide();
    }
    return;
  }
  Selectable* control = p.pressed.get();
  if (!control) return;
  control->pressCount_ = std::max(0, control->pressCount_ - 1);
  const PointerEventData e = EventOf(p);
  control->OnPointerUp(e);
  if (click && control->IsInteractable() && ControlFor(EventSystem::Raycast(position)) == control)
    control->OnPointerClick(e);
}

void EventSystem::RunFrame() {
  State& s = S();
  std::erase_if(s.pointers, [](const PointerState& p) { return p.released; });
  const std::vector<Touch> pointers = Input::pointers();  // a copy: callbacks may run game code
  for (const Touch& t : pointers) {
    PointerState* p = FindPointer(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began:
        if (p) Up(*p, p->position, false);
        std::erase_if(s.pointers, [&](const PointerState& q) { return q.id == t.fingerId; });
        Down(t);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (p) Drag(*p, t);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (p && !p->released) Up(*p, t.position, t.phase == TouchPhase::Ended);
        break;
    }
  }
  // Pointers that vanished without going up (the input was reset).
  for (PointerState& p : s.pointers) {
    const bool present =
        std::any_of(pointers.begin(), pointers.end(), [&](const Touch& t) { return t.fingerId == p.id; });
    if (!present && !p.released) Up(p, p.position, false);
  }

  if (InputField* editing = s.focused.get()) {
    if (editing->IsInteractable())
      editing->ProcessTyping();
    else
      Focus(nullptr);
  }
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  Vec2 position;
  if (const PointerState* p = FindPointer(pointerId)) {
    if (p->overUI) return true;
    position = p->position;
  } else {
    const auto& pointers = Input::pointers();
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [&](const Touch& t) { return t.fingerId == pointerId; });
    if (it != pointers.end())
      position = it->position;
    else if (pointerId == Input::kMouseFingerId)
      position = Input::mousePosition();
    else
      return false;
  }
  return OverOpenList(position) || Raycast(position) != nullptr;
}

Graphic* EventSystem::PressedGraphic(int pointerId) {
  const PointerState* p = FindPointer(pointerId);
  return p ? p->pressedGraphic.get() : nullptr;
}

bool EventSystem::CameDownOnControl(int pointerId) {
  const PointerState* p = FindPointer(pointerId);
  return p && p->onControl;
}

InputField* EventSystem::focused() { return S().focused.get(); }

void EventSystem::Focus(InputField* field) {
  InputField* previous = S().focused.get();
  if (previous == field) return;
  S().focused = field;
  if (previous) previous->onEndEdit.Invoke(previous->text());
}

Dropdown* EventSystem::expanded() { return S().expanded.get(); }

void EventSystem::SetExpanded(Dropdown* dropdown) { S().expanded = dropdown; }

void EventSystem::ApplyTints(Object& object) {
  ui_lookup::ForEach<Selectable>(object, [](Selectable& s) {
    if (s.enabled()) s.RefreshTint();
  });
}

void EventSystem::Reset() { S() = State{}; }

}  // namespace wisp
