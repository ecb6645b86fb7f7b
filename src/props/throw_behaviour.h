// A hand or launcher that throws: InstantiateProjectile puts a copy of the projectile template in
// the hand; ThrowProjectile lets go of it along a jump arc to where the target is, and on landing
// runs OnProjectileHit and either hides the projectile or hands it to physics with a push along
// the target's forward direction. Each throw needs a new projectile.
#pragma once

#include "platform/math/types.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ThrowBehaviour : public Component {
 public:
  static constexpr float kLandingImpulse = 2;  // N·s along the target's forward direction

  Ref<Object> throwerTransform;  // the hand or launcher
  TemplateRef projectile;
  Vec3 projectileSpawnOffset{0};  // local to the thrower
  Ref<Object> target;
  Ref<Object> loadedProjectile;   // the projectile in hand
  float jumpHeight = 1;           // arc height, world units
  float throwDuration = 0.6f;     // seconds
  bool deactivateProjectile = false;
  EventList OnProjectileHit;

  void InstantiateProjectile();
  void ThrowProjectile();

 private:
  void Land(Object& thrown);
};

}  // namespace wisp
