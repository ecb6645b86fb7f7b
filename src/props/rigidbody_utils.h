// Entry points for level events on the object's own rigid body: locks, kinematic moves, removal,
// being carried by the ghost, and a throw towards a target.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

class RigidbodyUtils : public Component {
 public:
  static constexpr float kYMoveDuration = 0.25f;  // seconds

  void UnfreezeConstrains();
  void UnfreezeConstrainsButZ();
  // Kinematic while it moves to `yTransform`'s height, then physical with only its height locked.
  void FreezeYPosAfterYMove(Object* yTransform);
  // Becomes a child of the ghost at its origin, at scale 1.
  void SetParentOfMainCharacter();
  void DestroyRBody();
  // Physical again, with an impulse of (target − own position) N·s, not normalised, and a random
  // spin of whole numbers in [0, 359] N·m·s about each axis.
  void AddImpulse(Object* towardsTarget);

 private:
  Rigidbody* body() const;
};

}  // namespace wisp
