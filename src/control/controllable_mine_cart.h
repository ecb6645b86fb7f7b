// The mine cart: once controlled it ignores the joystick (and keeps it hidden) and rides forward
// by itself, carried along world +z by its runner object, on one of three rails. A swipe hops it
// one rail left or right (a hop locks further swipes for its duration); level events make it
// crash into an obstacle (stop, effect, squash) or fall off the track (sink 2 units per second
// while it keeps going).
#pragma once

#include <vector>

#include "control/controllable_entity.h"
#include "platform/tween/animation_curve.h"

namespace wisp {

class ControllableMineCart : public ControllableEntity {
 public:
  static constexpr int kRails = 3;
  static constexpr float kSinkSpeed = 2;        // units per second while falling
  static constexpr float kCrashSquash = 0.25f;  // taken off the z scale at a crash
  static constexpr float kCrashDuration = 0.15f;

  std::vector<float> railPositions;  // the cart's local x on rails 0, 1 and 2
  int currentRailIndex = 1;          // the rail it is on or hopping to (1: middle)
  float constantForwardVel = 1;      // units per second along world +z
  Ref<Object> forwardParentRunner;   // carries the cart along the track
  bool canJump = true;               // false while a hop runs
  Ref<Object> collisionParticles;    // shown at a crash
  bool isFalling = false;
  float jumpDuration = 0.25f;        // seconds of a hop and of the lock between hops
  AnimationCurve customJumpcurve;    // ease of the hop; none: out-quad
  float jumpHeight = 1;

  void FixedUpdate() override;
  void OnSwipeLeft() { ChangeRail(-1); }
  void OnSwipeRight() { ChangeRail(+1); }
  void CartCollision();
  void CartFall() { isFalling = true; }

 private:
  void ChangeRail(int step);
  void Hop();
  Sequence HopLock();
};

}  // namespace wisp
