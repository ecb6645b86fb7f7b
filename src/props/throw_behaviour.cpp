/*
 * Loads a projectile into a hand, throws it in an arc and handles its landing.
 * InstantiateProjectile must come before ThrowProjectile, which does nothing without a loaded
 * projectile; the jump's completion then calls Land. loadedProjectile links the steps.
 */
#include "props/throw_behaviour.h"

#include "platform/physics/rigidbody.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void ThrowBehaviour::InstantiateProjectile() {
  Object* hand = throwerTransform.get();
  if (!hand || !projectile) return;
  Object* copy = Instantiate(*projectile.prefab, &hand->transform());
  if (!copy) return;
  // The offset is in the hand's local space, since the copy was created as its child.
  copy->transform().SetLocalPosition(projectileSpawnOffset);
  copy->SetActive(true);
  loadedProjectile = copy;
}

void ThrowBehaviour::ThrowProjectile() {
  Object* thrown = loadedProjectile.get();
  Object* aim = target.get();
  if (!thrown || !aim) return;
  // Detached so that the hand's movement no longer carries it, while the flight still starts from
  // where it was held.
  thrown->transform().SetParent(nullptr, /*worldPositionStays=*/true);
  Ref<ThrowBehaviour> self(this);
  Ref<Object> flying(thrown);
  // The target's position is taken now; a target that moves during the flight is not followed.
  DOJump(thrown->transform(), aim->transform().position(), jumpHeight, 1, throwDuration)
      .SetEase(Ease::Linear)
      .OnComplete([self, flying] {
        if (self && flying) self->Land(*flying);
      });
}

void ThrowBehaviour::Land(Object& thrown) {
  OnProjectileHit.Invoke();
  if (deactivateProjectile) {
    thrown.SetActive(false);
  } else if (Rigidbody* body = thrown.GetComponent<Rigidbody>()) {
    // Released from kinematic first, or the impulse would have no effect.
    body->SetIsKinematic(false);
    if (Object* aim = target.get()) body->AddForce(kLandingImpulse * aim->transform().forward(), ForceMode::Impulse);
  }
  // Cleared only if it is still this projectile; one loaded during the flight or by
  // OnProjectileHit stays ready.
  if (loadedProjectile.get() == &thrown) loadedProjectile = Ref<Object>();
}

WISP_COMPONENT(ThrowBehaviour, Component) {
  t.Field("throwerTransform", &ThrowBehaviour::throwerTransform);
  t.Field("projectile", &ThrowBehaviour::projectile);
  t.Field("projectileSpawnOffset", &ThrowBehaviour::projectileSpawnOffset);
  t.Field("target", &ThrowBehaviour::target);
  t.Field("jumpHeight", &ThrowBehaviour::jumpHeight);
  t.Field("throwDuration", &ThrowBehaviour::throwDuration);
  t.Field("deactivateProjectile", &ThrowBehaviour::deactivateProjectile);
  t.Field("OnProjectileHit", &ThrowBehaviour::OnProjectileHit);
  t.Method("InstantiateProjectile", &ThrowBehaviour::InstantiateProjectile);
  t.Method("ThrowProjectile", &ThrowBehaviour::ThrowProjectile);
}

}  // namespace wisp
