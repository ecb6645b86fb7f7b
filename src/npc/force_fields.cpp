/*
 * Turns trigger contacts into impulses of a set strength: both fields take the direction to their
 * own centre from Towards, so distance changes the direction but not the force setting.
 */
#include "npc/force_fields.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
// The unit vector from `from` to `to`; zero when they meet.
Vec3 Towards(const Vec3& from, const Vec3& to) {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  // The threshold avoids a division by zero when the body sits at the centre.
  return length > 1e-6f ? d / length : Vec3(0);
}
}  // namespace

void BodyAttractor::OnTriggerStay(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  // The null test comes first, since an unset reactionBody would otherwise match a collider
  // without a body.
  if (!body || body != reactionBody.get()) return;
  body->AddForce(pushForce * Towards(body->position(), transform().position()), ForceMode::Impulse);
}

void HoleAttractor::OnTriggerStay(Collider& other) {
  Rigidbody* body = other.gameObject().GetComponent<Rigidbody>();
  if (!body) return;
  const Vec3 n = Towards(body->position(), transform().position());
  // With pushForce 1 and an offset to the centre of (3, -4, 0), n is (0.6, -0.8, 0) and the
  // impulse (0.6, -1, 0): the downward part is always full.
  body->AddForce(Vec3(n.x * pushForce, -pushForce, n.z * pushForce), ForceMode::Impulse);
}

WISP_COMPONENT(BodyAttractor, Component) {
  t.Field("reactionBody", &BodyAttractor::reactionBody);
  t.Field("pushForce", &BodyAttractor::pushForce);
}

WISP_COMPONENT(HoleAttractor, Component) { t.Field("pushForce", &HoleAttractor::pushForce); }

}  // namespace wisp
