/*
 * Launches a body once per Activate call, using impulses scaled by pushForce.
 */
#include "props/auto_impulse.h"

#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void AutoImpulse::Activate() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) {
    // Must come before the pushes, since a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->AddRelativeForce(pushForce * axis, ForceMode::Impulse);
    if (addRandomRotation) {
      const Vec3 spin(Random::Range(-180, 180), Random::Range(-180, 180), Random::Range(-180, 180));
      body->AddTorque(pushForce * spin, ForceMode::Impulse);
    }
  }
  // Outside the body check, so an object without a Rigidbody is still detached.
  transform().SetParent(nullptr, /*worldPositionStays=*/true);
}

WISP_COMPONENT(AutoImpulse, Component) {
  t.Field("axis", &AutoImpulse::axis);
  t.Field("pushForce", &AutoImpulse::pushForce);
  t.Field("addRandomRotation", &AutoImpulse::addRandomRotation);
  t.Method("Activate", &AutoImpulse::Activate);
}

}  // namespace wisp
