/*
 * Offers independent one-shot operations on the object's own body and transform. The body is
 * looked up afresh for each call, so an object without one makes the body operations do nothing.
 * Only FreezeYPosAfterYMove goes on after it returns, finishing its work when its tween completes.
 */
#include "props/rigidbody_utils.h"

#include "core/level_session.h"
#include "ghost/ghost_character.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

Rigidbody* RigidbodyUtils::body() const { return GetComponent<Rigidbody>(); }

void RigidbodyUtils::UnfreezeConstrains() {
  if (Rigidbody* b = body()) b->SetConstraints(RigidbodyConstraints::None);
}

void RigidbodyUtils::UnfreezeConstrainsButZ() {
  // Replaces the whole constraint set, so rotation and the other two axes become free.
  if (Rigidbody* b = body()) b->SetConstraints(RigidbodyConstraints::FreezePositionZ);
}

void RigidbodyUtils::FreezeYPosAfterYMove(Object* yTransform) {
  Rigidbody* b = body();
  if (!b || !yTransform) return;
  // Kinematic first, so that physics does not work against the tween that moves the transform.
  b->SetIsKinematic(true);
  Ref<Rigidbody> held(b);
  // The target height is read once, so a target that moves later is not followed. The Ref covers a
  // body destroyed during the move.
  DOMoveY(transform(), yTransform->transform().position().y, kYMoveDuration).OnComplete([held] {
    if (Rigidbody* r = held.get()) {
      r->SetIsKinematic(false);
      r->SetConstraints(RigidbodyConstraints::FreezePositionY);
    }
  });
}

void RigidbodyUtils::SetParentOfMainCharacter() {
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  if (!ghost) return;
  // The parent is set first because the local position and scale below are relative to it.
  transform().SetParent(&ghost->transform());
  transform().SetLocalPosition(Vec3(0));
  transform().SetLocalScale(Vec3(1));
}

void RigidbodyUtils::DestroyRBody() {
  if (Rigidbody* b = body()) Destroy(*b);
}

void RigidbodyUtils::AddImpulse(Object* towardsTarget) {
  Rigidbody* b = body();
  if (!b || !towardsTarget) return;
  // A kinematic body does not respond to forces, so this has to come before both impulses.
  b->SetIsKinematic(false);
  // The throw grows with distance: a target 3 to the right and 4 up gives (3, 4, 0), a strength of
  // 5.
  b->AddForce(towardsTarget->transform().position() - transform().position(), ForceMode::Impulse);
  const Vec3 spin(Random::Range(0, 360), Random::Range(0, 360), Random::Range(0, 360));
  b->AddTorque(spin, ForceMode::Impulse);
}

WISP_COMPONENT(RigidbodyUtils, Component) {
  t.Method("UnfreezeConstrains", &RigidbodyUtils::UnfreezeConstrains);
  t.Method("UnfreezeConstrainsButZ", &RigidbodyUtils::UnfreezeConstrainsButZ);
  t.Method("FreezeYPosAfterYMove", &RigidbodyUtils::FreezeYPosAfterYMove);
  t.Method("SetParentOfMainCharacter", &RigidbodyUtils::SetParentOfMainCharacter);
  t.Method("DestroyRBody", &RigidbodyUtils::DestroyRBody);
  t.Method("AddImpulse", &RigidbodyUtils::AddImpulse);
}

}  // namespace wisp
