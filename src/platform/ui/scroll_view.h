// A scroll view: a window onto content larger than itself. Its object's rect is the viewport:
// what lies below it is drawn and hit only inside that rect. A finger dragged across it moves
// `content` (along the axes allowed, never past the content's ends); a tap still presses the
// control under it, and a press that turns into a drag (the finger moves `dragThreshold` pixels)
// is taken from the control, so it does not click. With inertia the content glides on after the
// finger leaves and slows down. The content's extent is its own rect and those of its active
// children, as laid out now (a grid of tiles that grows needs no size of its own).
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

class Object;

class ScrollView : public Component {
 public:
  Ref<RectTransform> content;   // moved by drags; a child of the viewport (or deeper)
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide's speed left after one second (0..1)
  float dragThreshold = 24;         // pixels a finger moves before its press becomes a drag

  bool isDragging() const { return dragging_; }
  Vec2 velocity() const { return velocity_; }  // pixels a second, while gliding
  // Moves the content by up to `pixels` (screen pixels), within its ends; returns the move made.
  Vec2 ScrollBy(Vec2 pixels);

  // No part of the object shows through the scroll views above it (it is scrolled out of view).
  static bool IsScrolledOut(const Object& object);

  void LateUpdate() override;
  void OnDisable() override;

 private:
  friend class EventSystem;
  void BeginDrag();
  void DragBy(Vec2 pixels);
  void EndDrag();

  bool dragging_ = false;
  Vec2 velocity_{0};
};

}  // namespace wisp
