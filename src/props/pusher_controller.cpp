/*
 * Pushes one chosen body with impulses, from trigger contact and, once armed, from the physics
 * step.
 */
#include "props/pusher_controller.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void PusherController::Push() {
  if (Rigidbody* body = reactionBody.get()) body->AddForce(transform().forward() * pushForce, ForceMode::Impulse);
}

void PusherController::OnTriggerStay(Collider& other) {
  // Without the first test, an empty reactionBody would equal a null attachedRigidbody() and arm
  // the pusher.
  if (!reactionBody || other.attachedRigidbody() != reactionBody.get()) return;
  activated = true;
  Push();
}

void PusherController::FixedUpdate() {
  if (keepAplyingForceUntilDeactivated && activated) Push();
}

WISP_COMPONENT(PusherController, Component) {
  t.Field("reactionBody", &PusherController::reactionBody);
  t.Field("pushForce", &PusherController::pushForce);
  t.Field("keepAplyingForceUntilDeactivated", &PusherController::keepAplyingForceUntilDeactivated);
  // Registered as a field, so it can be loaded as true; with the keep option on, pushing then
  // needs no contact.
  t.Field("activated", &PusherController::activated);
}

}  // namespace wisp
