/*
 * Splits dragging between two update steps that share isBeingDragged and desiredPosition. Update
 * reads the pointer each frame, decides when a drag begins or ends and stores the point under the
 * pointer; FixedUpdate moves the body there in the physics step. PlugRope clears both flags that
 * FixedUpdate tests and then hands the transform to tweens.
 */
#include "props/wrap_rope_dragger.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

namespace {
bool TapBegan() {
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) return true;
  return Input::GetMouseButtonDown(0);
}

// A canceled touch counts as a release too, so a touch that the system takes away does not leave
// the plug held.
bool PointerReleased() {
  if (Input::touchCount() > 0) {
    const TouchPhase phase = Input::GetTouch(0).phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return true;
  }
  return Input::GetMouseButtonUp(0);
}

Vec2 PointerPosition() { return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition(); }
}  // namespace

bool WrapRopeDragger::PointerRay(Vec3& origin, Vec3& direction) const {
  Camera* camera = Camera::main();
  if (!camera) return false;
  camera->ScreenPointToRay(PointerPosition(), origin, direction);
  return true;
}

void WrapRopeDragger::Update() {
  if (!isEnabled) return;
  Vec3 origin, direction;
  if (!PointerRay(origin, direction)) return;
  RaycastHit hit;
  if (!isBeingDragged) {
    // The nearest hit must be this very object, so another object on the same layers that covers
    // the plug blocks the pick.
    if (TapBegan() && Physics::Raycast(origin, direction, hit, kReach, draggingObjectMask) && hit.collider &&
        &hit.collider->gameObject() == &gameObject()) {
      isBeingDragged = true;
      // Until the finger is over the board the plug stays where it is.
      desiredPosition = rBody ? rBody->position() : transform().position();
    }
    return;
  }
  // Tested before the board raycast, so the frame of the release no longer changes
  // desiredPosition.
  if (PointerReleased()) {
    isBeingDragged = false;
    return;
  }
  // A ray that misses the board keeps the last point, and the plug waits there until the pointer
  // returns.
  if (Physics::Raycast(origin, direction, hit, kReach, boardMask)) desiredPosition = hit.point;
}

void WrapRopeDragger::FixedUpdate() {
  if (!isEnabled || !isBeingDragged) return;
  if (Rigidbody* body = rBody.get()) body->MovePosition(desiredPosition);
}

void WrapRopeDragger::PlugRope(Object* socket) {
  // Cleared before the tweens start, so that FixedUpdate does not pull the body back towards
  // desiredPosition. This happens even with a null socket, which ends dragging without moving the
  // plug.
  isEnabled = false;
  isBeingDragged = false;
  if (!socket) return;
  DOMove(transform(), socket->transform().position(), 0.5f);
  DORotateQuaternion(transform(), socket->transform().rotation(), 0.4f);
}

WISP_COMPONENT(WrapRopeDragger, Component) {
  t.Field("rBody", &WrapRopeDragger::rBody);
  t.Field("draggingObjectMask", &WrapRopeDragger::draggingObjectMask);
  t.Field("boardMask", &WrapRopeDragger::boardMask);
  t.Field("isEnabled", &WrapRopeDragger::isEnabled);
  t.Method("PlugRope", &WrapRopeDragger::PlugRope);
}

}  // namespace wisp
