/*
 * Drives a cart by two separate motions: each physics step moves the runner object forward in
 * world space, while a swipe tweens the cart's own local x to another rail. The base's steering is
 * replaced entirely, so stick input has no effect here. isBeingControlled gates both the ride and
 * the swipes, and canJump keeps hops from overlapping.
 */
#include "control/controllable_mine_cart.h"

#include <algorithm>

#include "core/level_session.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void ControllableMineCart::FixedUpdate() {
  if (!isBeingControlled) return;
  const float dt = Time::fixedDeltaTime();
  if (Object* runner = forwardParentRunner.get()) {
    // Scaled by the step time: at velocity 1 and a step of 0.02 s, the runner advances 0.02 units.
    Vec3 at = runner->transform().position() + Vec3(0, 0, constantForwardVel * dt);
    if (isFalling) at.y -= kSinkSpeed * dt;
    runner->transform().SetPosition(at);
  }
  // Repeated on every controlled step, so a joystick enabled elsewhere in the meantime is switched
  // off again.
  LevelSession::EnableJoystick(false);
}

void ControllableMineCart::ChangeRail(int step) {
  if (!isBeingControlled || !canJump) return;
  // A swipe past the outer rail stays on it: from rail 0, a step of -1 clamps back to 0. The cart
  // still hops in place and the lock still runs.
  currentRailIndex = std::clamp(currentRailIndex + step, 0, kRails - 1);
  Hop();
}

void ControllableMineCart::Hop() {
  canJump = false;
  // The lock is timed separately from the tween; both use jumpDuration, so swipes open again about
  // when the cart lands.
  StartSequence(HopLock());
  Transform& t = transform();
  const Vec3 here = t.localPosition();
  // A track authored with fewer rails than the index keeps the cart where it is (a hop in place).
  const bool railKnown = currentRailIndex < static_cast<int>(railPositions.size());
  const float x = railKnown ? railPositions[currentRailIndex] : here.x;
  DOLocalJump(t, Vec3(x, here.y, here.z), jumpHeight, 1, jumpDuration).SetEase(customJumpcurve);
}

Sequence ControllableMineCart::HopLock() {
  co_await Wait(jumpDuration);
  canJump = true;
}

void ControllableMineCart::CartCollision() {
  // Clearing this flag stops both the runner and further swipes; a hop already under way is not
  // cancelled here.
  isBeingControlled = false;
  if (Object* crash = collisionParticles.get()) crash->SetActive(true);
  // Relative to the current scale: a z scale of 1 ends at 0.75.
  DOScaleZ(transform(), -kCrashSquash, kCrashDuration).SetRelative();
}

WISP_COMPONENT(ControllableMineCart, ControllableEntity) {
  t.Field("railPositions", &ControllableMineCart::railPositions);
  t.Field("currentRailIndex", &ControllableMineCart::currentRailIndex);
  t.Field("constantForwardVel", &ControllableMineCart::constantForwardVel);
  t.Field("forwardParentRunner", &ControllableMineCart::forwardParentRunner);
  t.Field("canJump", &ControllableMineCart::canJump);
  t.Field("collisionParticles", &ControllableMineCart::collisionParticles);
  t.Field("isFalling", &ControllableMineCart::isFalling);
  t.Field("jumpDuration", &ControllableMineCart::jumpDuration);
  t.Field("customJumpcurve", &ControllableMineCart::customJumpcurve);
  t.Field("jumpHeight", &ControllableMineCart::jumpHeight);
  t.Method("OnSwipeLeft", &ControllableMineCart::OnSwipeLeft);
  t.Method("OnSwipeRight", &ControllableMineCart::OnSwipeRight);
  t.Method("CartCollision", &ControllableMineCart::CartCollision);
  t.Method("CartFall", &ControllableMineCart::CartFall);
}

}  // namespace wisp
