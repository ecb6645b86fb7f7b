#include "ghost/swipe_detector.h"

#include <cmath>

#include "ghost/primary_pointer.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void SwipeDetector::Update() {
  if (pointer::PressedThisFrame()) {
    currentMousePos = pointer::Position();
    initialMousePos = currentMousePos;
  }
  if (pointer::ReleasedThisFrame()) {
    currentMousePos = pointer::Position();
    CheckSwipe();
  } else if (pointer::Held() && !detectSwipeOnlyAfterRelease) {
    currentMousePos = pointer::Position();
    CheckSwipe();
  }
}

void SwipeDetector::CheckSwipe() {
  const float dx = currentMousePos.x - initialMousePos.x;
  const float dy = currentMousePos.y - initialMousePos.y;
  if (std::abs(dy) > SWIPE_THRESHOLD && std::abs(dy) > std::abs(dx)) {
    initialMousePos = currentMousePos;
    return;
  }
  if (std::abs(dx) > SWIPE_THRESHOLD && std::abs(dx) > std::abs(dy)) {
    if (dx > 0) OnSwipeRight();
    else OnSwipeLeft();
    initialMousePos = currentMousePos;
  }
}

void SwipeDetector::OnSwipeRight() { CallCart("OnSwipeRight"); }
void SwipeDetector::OnSwipeLeft() { CallCart("OnSwipeLeft"); }

// The cart is reached by its entry points, so any controller that offers them can ride.
void SwipeDetector::CallCart(const char* entryPoint) {
  Component* cart = cartController.get();
  if (!cart || !cart->type()) return;
  const MethodInfo* method = cart->type()->FindMethod(entryPoint);
  if (!method || method->arg != ArgKind::None) {
    Log::Warning(gameObject().name() + ": the cart " + cart->type()->name + " has no entry point " + entryPoint);
    return;
  }
  method->invoke(static_cast<void*>(cart), Value());
}

WISP_COMPONENT(SwipeDetector, Component) {
  t.Field("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease);
  t.Field("SWIPE_THRESHOLD", &SwipeDetector::SWIPE_THRESHOLD);
  t.Field("cartController", &SwipeDetector::cartController);
  t.Method("OnSwipeRight", &SwipeDetector::OnSwipeRight);
  t.Method("OnSwipeLeft", &SwipeDetector::OnSwipeLeft);
}

}  // namespace wisp
