// Reads horizontal swipes of the primary pointer for the mine-cart levels and hands them to the
// cart (any component with the entry points "OnSwipeRight" and "OnSwipeLeft"). A held drag swipes
// once per SWIPE_THRESHOLD pixels travelled; a mostly vertical drag only moves the start point.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class SwipeDetector : public Component {
 public:
  Vec2 currentMousePos{0};   // pixels
  Vec2 initialMousePos{0};   // pixels: where the current swipe is measured from
  bool detectSwipeOnlyAfterRelease = false;
  float SWIPE_THRESHOLD = 20;  // pixels
  Ref<Component> cartController;

  void Update() override;
  void OnSwipeRight();
  void OnSwipeLeft();

 private:
  void CheckSwipe();
  void CallCart(const char* entryPoint);
};

}  // namespace wisp
