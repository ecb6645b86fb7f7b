// Makes the acted-upon object jump to a destination along an arc of `height`, one hop in
// `duration` seconds, linearly; through its rigid body (kinematic flag untouched) or its
// transform (world or local). It may also take the destination's world rotation in 0.5 s.
#pragma once

#include "control/character_action.h"

namespace wisp {

class Rigidbody;

class JumpAction : public CharacterAction {
 public:
  static constexpr float kRotateDuration = 0.5f;

  Ref<Object> targetDestination;  // where to land; required
  float duration = 2;             // seconds
  float height = 2;               // of the arc, world units
  bool moveRigidbody = false;
  bool useSelfHeight = false;     // keep the acted-upon object's own height
  bool cloneTargetRotation = false;
  bool isLocalMovement = false;
  Ref<Rigidbody> rBody;

  void PerformAction() override;
};

}  // namespace wisp
