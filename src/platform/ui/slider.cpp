/*
 * Keeps a number within a range and shows it through anchors or a fill amount. A screen point
 * becomes a fraction along the track, then a value, which Set sanitizes, stores, shows and
 * reports. Reads are sanitized too, because the public range fields can change without a call to
 * Set.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"

namespace wisp {

namespace {
int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

float Slider::Sanitize(float v) const {
  // clamp needs its bounds in order, so a minValue above maxValue is sorted here.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  // Rounds before the clamp, so rounding cannot carry the value out of the range.
  if (wholeNumbers) v = std::round(v);
  return std::clamp(v, lo, hi);
}

void Slider::Set(float v, bool notify) {
  const float before = value();
  value_ = Sanitize(v);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Swapped limits still work: from 10 to 0, the value 2.5
  // gives -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f));
}

void Slider::SetMinValue(float v) {
  // Read before the limit changes, because value() depends on it. Set cannot notify here: it would
  // already see the new range on both sides. Raising the minimum from 0 to 0.5 with value 0.2
  // makes its own comparison 0.5 against 0.5, while this one sees 0.2 against 0.5 and fires once.
  const float before = value();
  minValue = v;
  Set(value_, false);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetMaxValue(float v) {
  const float before = value();
  maxValue = v;
  Set(value_, false);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  // Brings the stored value into the range without firing an event.
  value_ = Sanitize(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis = AxisOf(direction);
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    Image* image = fill->GetComponent<Image>();
    if (image && image->imageType == ImageType::Filled) {
      image->SetFillAmount(t);
    } else {
      // At t 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed. Only the anchors along the
      // slider's axis are written.
      fill->anchorMin[axis] = reversed ? 1 - t : 0;
      fill->anchorMax[axis] = reversed ? 1 : t;
    }
  }
  if (RectTransform* handle = handleRect.get())
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
}

void Slider::SetFromScreenPoint(Vec2 pixels) {
  // The area the handle (or the fill) moves in: its parent's rect, else the slider's own.
  const Object* area = &gameObject();
  for (const RectTransform* r : {handleRect.get(), fillRect.get()})
    if (r && r->transform().parent()) {
      area = &r->transform().parent()->gameObject();
      break;
    }
  const UiLayout l = ui_layout::Of(*area);
  Vec2 local;
  const int axis = AxisOf(direction);
  // A track without length along the axis would divide by zero, so the value is left alone.
  if (!l.ToLocal(pixels, local) || l.size[axis] == 0) return;
  const float t = (local[axis] - l.min[axis]) / l.size[axis];
  // A pointer beyond the track gives a fraction outside 0 to 1, which SetNormalizedValue clamps,
  // so the slider rests at its end.
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

WISP_COMPONENT(Slider, Selectable) {
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Property("value", Slider::ValueField(), &Slider::SetValue);
  t.Field("direction", &Slider::direction);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
  t.Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace wisp
