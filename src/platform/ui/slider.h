// A slider: a value between minValue and maxValue (whole numbers if asked), shown by a fill rect
// and a handle and changed by dragging along it. Every change fires onValueChanged with the new
// value; SetValueWithoutNotify changes it silently.
#pragma once

#include "platform/reflect/codec.h"
#include "platform/reflect/event_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace wisp {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
  static constexpr const char* kTypeName = "SliderDirection";
  static constexpr EnumName kNames[] = {
      {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  // The fill stretches from the start to the value (a Filled image there gets the fill amount
  // instead); the handle sits at the value. Both move inside their parent's rect.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  EventListOf<float> onValueChanged;

  // Always within the range (and whole when asked), even after minValue or maxValue changed.
  float value() const { return Sanitize(value_); }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;  // 0..1 along the range
  void SetNormalizedValue(float t);
  // Change the range and bring the value into it (notifying when it moves).
  void SetMinValue(float v);
  void SetMaxValue(float v);

  void OnEnable() override;
  static auto ValueField() { return &Slider::value_; }  // for the registration block

 protected:
  void OnPointerDown(const PointerEventData& e) override { SetFromScreenPoint(e.position); }
  void OnDrag(const PointerEventData& e) override { SetFromScreenPoint(e.position); }
  bool TakesDrags() const override { return true; }

 private:
  float Sanitize(float v) const;
  void Set(float v, bool notify);
  void SetFromScreenPoint(Vec2 pixels);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace wisp
