/*
 * Turns pointer movement into swipe calls on a cart whose methods are found by name. A press sets
 * the start point, later frames measure the drag from it, and a horizontal drag past the threshold
 * calls the matching entry point and restarts the measurement. The entry points are cached
 * together with the cart they came from.
 */
#include "ghost/swipe_detector.h"

#include <cmath>

#include "ghost/primary_pointer.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void SwipeDetector::Start() { ResolveCart(); }

void SwipeDetector::Update() {
  if (pointer::PressedThisFrame()) {
    currentMousePos = pointer::Position();
    initialMousePos = currentMousePos;
  }
  // With detectSwipeOnlyAfterRelease set, the drag is measured once, from press to release.
  // Otherwise it is measured on every held frame, and the release covers the last movement.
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
  // Restarting here keeps vertical travel from counting against a later sideways move. With a
  // threshold of 20, dx 15 and dy 30 restart the measurement, while dx 25 and dy 10 swipe right.
  // An exact diagonal does neither and keeps the start point.
  if (std::abs(dy) > SWIPE_THRESHOLD && std::abs(dy) > std::abs(dx)) {
    initialMousePos = currentMousePos;
    return;
  }
  if (std::abs(dx) > SWIPE_THRESHOLD && std::abs(dx) > std::abs(dy)) {
    if (dx > 0) OnSwipeRight();
    else OnSwipeLeft();
    // Travel beyond the threshold is dropped: a jump of 50 pixels in one frame gives one swipe,
    // not two.
    initialMousePos = currentMousePos;
  }
}

void SwipeDetector::OnSwipeRight() { CallCart(&SwipeDetector::swipeRight_); }
void SwipeDetector::OnSwipeLeft() { CallCart(&SwipeDetector::swipeLeft_); }

// The cart is reached by its entry points, so any controller that offers them can ride.
void SwipeDetector::ResolveCart() {
  // Recorded before the checks below, so a cart lacking an entry point is looked up and warned
  // about once, not on every swipe.
  resolvedCart_ = cartController;
  swipeRight_ = swipeLeft_ = nullptr;
  const Component* cart = cartController.get();
  if (!cart || !cart->type()) return;
  swipeRight_ = CartEntryPoint(*cart, "OnSwipeRight");
  swipeLeft_ = CartEntryPoint(*cart, "OnSwipeLeft");
}

const MethodInfo* SwipeDetector::CartEntryPoint(const Component& cart, const char* name) const {
  const MethodInfo* method = cart.type()->FindMethod(name);
  // Only a method without an argument qualifies, because CallCart invokes it with an empty Value.
  if (method && method->arg == ArgKind::None) return method;
  Log::Warning(gameObject().name() + ": the cart " + cart.type()->name + " has no entry point " + name);
  return nullptr;
}

// Takes a pointer to the cache member, not its value, because ResolveCart may refill that member
// before it is read.
void SwipeDetector::CallCart(const MethodInfo* SwipeDetector::*entryPoint) {
  if (!(cartController == resolvedCart_.get())) ResolveCart();
  Component* cart = cartController.get();
  if (const MethodInfo* method = this->*entryPoint; cart && method) method->invoke(*cart, Value());
}

WISP_COMPONENT(SwipeDetector, Component) {
  t.Field("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease);
  t.Field("SWIPE_THRESHOLD", &SwipeDetector::SWIPE_THRESHOLD);
  t.Field("cartController", &SwipeDetector::cartController);
  t.Method("OnSwipeRight", &SwipeDetector::OnSwipeRight);
  t.Method("OnSwipeLeft", &SwipeDetector::OnSwipeLeft);
}

}  // namespace wisp
