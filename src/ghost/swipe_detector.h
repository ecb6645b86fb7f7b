// Reads horizontal swipes of the primary pointer for the mine-cart levels and hands them to the
// cart (any component with the entry points "OnSwipeRight" and "OnSwipeLeft", looked up once when
// the detector starts and again only if another cart is set). A held drag swipes once per
// SWIPE_THRESHOLD pixels travelled; a mostly vertical drag only moves the start point.
#pragma once

#include "platform/math/types.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/component.h"

namespace wisp {

class SwipeDetector : public Component {
 public:
  Vec2 currentMousePos{0};   // pixels
  Vec2 initialMousePos{0};   // pixels: where the current swipe is measured from
  bool detectSwipeOnlyAfterRelease = false;
  float SWIPE_THRESHOLD = 20;  // pixels
  Ref<Component> cartController;

  void Start() override;
  void Update() override;
  void OnSwipeRight();
  void OnSwipeLeft();

 private:
  void CheckSwipe();
  void ResolveCart();
  const MethodInfo* CartEntryPoint(const Component& cart, const char* name) const;
  void CallCart(const MethodInfo* SwipeDetector::*entryPoint);

  Ref<Component> resolvedCart_;  // the cart the entry points below belong to
  const MethodInfo* swipeRight_ = nullptr;
  const MethodInfo* swipeLeft_ = nullptr;
};

}  // namespace wisp
