/*
 * Applies buoyancy from the trigger callback, as one constant force that does not grow with depth.
 */
#include "props/water_behaviour.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void WaterBehaviour::OnTriggerStay(Collider& other) {
  // Leaving early on a null body also matters for the search below, where an empty entry of
  // affectedBodies would otherwise compare equal to it.
  Rigidbody* body = other.attachedRigidbody();
  if (!body) return;
  const bool floats = std::any_of(affectedBodies.begin(), affectedBodies.end(),
                                  [&](const Ref<Rigidbody>& b) { return b.get() == body; });
  if (floats && other.transform().position().y < transform().position().y)
    body->AddForce(kUp * buoyancyForce, ForceMode::Force);
}

WISP_COMPONENT(WaterBehaviour, Component) {
  t.Field("affectedBodies", &WaterBehaviour::affectedBodies);
  t.Field("buoyancyForce", &WaterBehaviour::buoyancyForce);
}

}  // namespace wisp
