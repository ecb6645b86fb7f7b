/*
 * Moves a content rect under a viewport and stops it at its ends. Dragging and gliding both use
 * ScrollBy, which measures viewport and content on screen, limits the move on each axis and adds
 * it to anchoredPosition. The calls run BeginDrag, DragBy, EndDrag: DragBy builds up the velocity
 * that LateUpdate spends once the drag is over.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_walk.h"

namespace wisp {

namespace {

struct Span {
  Vec2 lo{0}, hi{0};
};

Span BoundsOf(const UiLayout& layout) {
  // Starts from a real corner, because starting from zero would stretch the box to the screen's
  // origin.
  Span s{layout.corners()[0], layout.corners()[0]};
  for (const Vec2& c : layout.corners()) {
    s.lo = glm::min(s.lo, c);
    s.hi = glm::max(s.hi, c);
  }
  return s;
}

// The content's extent on screen: its own rect and its active children's.
Span ContentBounds(const Object& content) {
  Span s = BoundsOf(ui_layout::Of(content));
  // Only direct children are measured; deeper descendants that stick out of them do not extend the
  // content.
  for (const Transform* child : content.transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const Span c = BoundsOf(ui_layout::Of(child->gameObject()));
    s.lo = glm::min(s.lo, c.lo);
    s.hi = glm::max(s.hi, c.hi);
  }
  return s;
}

}  // namespace

Vec2 ScrollView::ScrollBy(Vec2 pixels) {
  RectTransform* rect = content.get();
  if (!rect) return Vec2(0);
  const Span view = BoundsOf(ui_layout::Of(gameObject()));
  const Span c = ContentBounds(rect->gameObject());
  Vec2 move{0};
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    // Content larger than the view may move until its far end meets the view's; content that
    // fits does not move.
    const float lo = std::min(0.0f, view.hi[axis] - c.hi[axis]);
    // With a view from 0 to 100 and content from -150 to 100, lo is 0 and hi is 150, so the
    // content can only move up the axis. lo is never above 0 and hi never below it, which keeps
    // the clamp's bounds in order.
    const float hi = std::max(0.0f, view.lo[axis] - c.lo[axis]);
    move[axis] = std::clamp(pixels[axis], lo, hi);
  }
  if (move == Vec2(0)) return move;
  Affine2 toUnits;
  if (!ui_layout::ParentOf(rect->gameObject()).toScreen.Inverse(toUnits)) return Vec2(0);
  // The move is an offset in pixels, not a point, so it is converted as a vector to the parent's
  // units.
  rect->anchoredPosition += toUnits.ApplyVector(move);
  return move;
}

bool ScrollView::IsScrolledOut(const Object& object) {
  ui_walk::GroupState seen;
  std::vector<const Object*> views;
  // Starts at the parent, so a scroll view on the object itself does not count as clipping it.
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (const ScrollView* view = ui_lookup::Find<ScrollView>(t->gameObject()); view && view->enabled())
      views.push_back(&t->gameObject());
  for (auto it = views.rbegin(); it != views.rend(); ++it) {  // outermost first, as the walk clips
    UiRect inside;
    if (!seen.Visible(ui_walk::BoxOf(ui_layout::Of(**it)), inside)) return true;
    seen.clipped = true;
    seen.clip = inside;
  }
  UiRect shown;
  return !seen.Visible(ui_walk::BoxOf(ui_layout::Of(object)), shown);
}

void ScrollView::BeginDrag() {
  dragging_ = true;
  velocity_ = Vec2(0);
}

void ScrollView::DragBy(Vec2 pixels) {
  const Vec2 moved = ScrollBy(pixels);
  const float dt = Time::unscaledDeltaTime();
  // Uses the move made, not the one asked for, so pushing against an end lowers the speed. From
  // rest, two frames at 500 pixels a second give 300, then 420. A zero dt is skipped to avoid
  // dividing by it.
  if (dt > 0) velocity_ = glm::mix(velocity_, moved / dt, 0.6f);  // smoothed over the last few frames
}

void ScrollView::EndDrag() {
  dragging_ = false;
  if (!inertia) velocity_ = Vec2(0);
}

void ScrollView::LateUpdate() {
  if (dragging_ || velocity_ == Vec2(0)) return;
  const float dt = Time::unscaledDeltaTime();
  const Vec2 wanted = velocity_ * dt;
  const Vec2 moved = ScrollBy(wanted);
  // A move cut short on one axis stops the glide there, while the other axis goes on.
  for (int axis = 0; axis < 2; ++axis)
    if (std::abs(moved[axis] - wanted[axis]) > 0.01f) velocity_[axis] = 0;  // met an end
  // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, half a
  // second leaves about 0.37 of the speed.
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  // The decay alone only approaches zero, so a glide under 10 pixels a second is ended here.
  if (glm::length(velocity_) < 10) velocity_ = Vec2(0);
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = Vec2(0);
}

WISP_COMPONENT(ScrollView, Component) {
  t.Field("content", &ScrollView::content);
  t.Field("horizontal", &ScrollView::horizontal);
  t.Field("vertical", &ScrollView::vertical);
  t.Field("inertia", &ScrollView::inertia);
  t.Field("decelerationRate", &ScrollView::decelerationRate);
  t.Field("dragThreshold", &ScrollView::dragThreshold);
}

}  // namespace wisp
