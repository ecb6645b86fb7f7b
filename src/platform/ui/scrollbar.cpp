/*
 * Maps a scroll position and a handle size to the handle's anchors, and a pointer position back to
 * a scroll position. Set and SetSize clamp their input before UpdateVisuals places the handle.
 * Pointer input ends in SetValue, so it is clamped and notified like a value set from code.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
int AxisOf(ScrollbarDirection d) {
  return d == ScrollbarDirection::LeftToRight || d == ScrollbarDirection::RightToLeft ? 0 : 1;
}
bool Reversed(ScrollbarDirection d) {
  return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::TopToBottom;
}
// NaN needs its own test, since its comparisons are false and clamp would let it through.
float Clamp01(float v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Scrollbar::Set(float v, bool notify) {
  const float before = value_;
  value_ = Clamp01(v);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  size_ = Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::OnEnable() {
  value_ = Clamp01(value_);
  size_ = Clamp01(size_);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int axis = AxisOf(direction);
  // The value covers only the track the handle leaves free. Value 0.25 with size 0.2 starts at
  // 0.2, giving anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  const float start = value_ * (1 - size_);
  handle->anchorMin[axis] = Reversed(direction) ? 1 - start - size_ : start;
  handle->anchorMax[axis] = Reversed(direction) ? 1 - start : start + size_;
}

void Scrollbar::SetFromScreenPoint(Vec2 pixels) {
  const RectTransform* handle = handleRect.get();
  const Object& area =
      handle && handle->transform().parent() ? handle->transform().parent()->gameObject() : gameObject();
  const UiLayout l = ui_layout::Of(area);
  Vec2 local;
  const int axis = AxisOf(direction);
  if (!l.ToLocal(pixels, local) || l.size[axis] == 0) return;
  // Inverts UpdateVisuals: with size 0.2, a pointer at 0.5 gives (0.5 - 0.1) / 0.8 = 0.5. A handle
  // that fills the track has no room to move, so the value becomes 0 instead of a division by
  // zero.
  float t = (local[axis] - l.min[axis]) / l.size[axis];
  if (Reversed(direction)) t = 1 - t;
  // The handle's centre follows the pointer.
  SetValue(size_ < 1 ? (t - size_ * 0.5f) / (1 - size_) : 0);
}

WISP_COMPONENT(Scrollbar, Selectable) {
  t.Field("direction", &Scrollbar::direction);
  t.Property("value", Scrollbar::ValueField(), &Scrollbar::SetValue);
  t.Property("size", Scrollbar::SizeField(), &Scrollbar::SetSize);
  t.Field("handleRect", &Scrollbar::handleRect);
  t.Field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace wisp
