// The base of the controls a pointer can use (buttons, sliders, scrollbars, input fields,
// drop-downs). A control is interactable when its flag is set, its object is active, it is
// enabled and no canvas group above it turns controls off; it tints its target graphic by state
// (normal, pressed, disabled). The UI's pointer pass calls the pointer hooks.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/graphic.h"

namespace wisp {

struct PointerEventData {
  int pointerId = 0;         // the touch's finger id; Input::kMouseFingerId for the mouse
  Vec2 position{0};          // pixels
  Vec2 pressPosition{0};     // pixels, where it came down
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; empty: the graphic on this object
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void SetInteractable(bool on) { interactable = on; }
  bool IsInteractable() const;
  bool isPressed() const { return pressCount_ > 0; }
  // The graphic this control tints and is hit through: targetGraphic, else its own.
  Graphic* graphic() const;
  void RefreshTint();

  void OnDisable() override;

 protected:
  friend class EventSystem;
  // Controls that follow a dragged finger themselves (sliders, scrollbars) keep it inside a
  // scroll view; others give it up to the view once it drags.
  virtual bool TakesDrags() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Released over the control it came down on, while interactable.
  virtual void OnPointerClick(const PointerEventData&) {}

 private:
  int pressCount_ = 0;  // pointers holding it down
};

}  // namespace wisp
