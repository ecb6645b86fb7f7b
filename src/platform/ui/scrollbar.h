// A scrollbar: a value 0..1 (the scroll position) and a size 0..1 (the handle's share of the
// track), shown by a handle inside its parent's rect and changed by dragging. Every change of the
// value fires onValueChanged.
#pragma once

#include "platform/reflect/codec.h"
#include "platform/reflect/event_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace wisp {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<ScrollbarDirection> {
  static constexpr const char* kTypeName = "ScrollbarDirection";
  static constexpr EnumName kNames[] = {
      {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};

class Scrollbar : public Selectable {
 public:
  ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
  Ref<RectTransform> handleRect;
  EventListOf<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);  // clamped to 0..1

  void OnEnable() override;
  static auto ValueField() { return &Scrollbar::value_; }  // for the registration block
  static auto SizeField() { return &Scrollbar::size_; }

 protected:
  void OnPointerDown(const PointerEventData& e) override { SetFromScreenPoint(e.position); }
  void OnDrag(const PointerEventData& e) override { SetFromScreenPoint(e.position); }
  bool TakesDrags() const override { return true; }

 private:
  void Set(float v, bool notify);
  void SetFromScreenPoint(Vec2 pixels);
  void UpdateVisuals();
  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace wisp
