/*
 * Pulls the object's Rigidbody down by extraGravity in each physics step.
 */
#include "props/custom_gravity.h"

#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void CustomGravity::Start() { rBody = GetComponent<Rigidbody>(); }

void CustomGravity::FixedUpdate() {
  // Acceleration mode ignores mass, so heavy and light bodies gain speed equally.
  if (Rigidbody* body = rBody.get()) body->AddForce(-kUp * extraGravity, ForceMode::Acceleration);
}

WISP_COMPONENT(CustomGravity, Component) { t.Field("extraGravity", &CustomGravity::extraGravity); }

}  // namespace wisp
