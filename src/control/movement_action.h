// Moves the acted-upon object to a destination in `duration` seconds, linearly: its transform
// (world or local), or its rigid body (made kinematic, advanced in physics steps). It may first
// turn to face the destination, also take the destination's rotation, stop short of it, keep the
// action's own height, or go there and come back.
#pragma once

#include "control/character_action.h"

namespace wisp {

class Rigidbody;

class MovementAction : public CharacterAction {
 public:
  static constexpr float kLookAtDuration = 0.5f;

  Ref<Object> targetDestination;  // where to go (position and rotation); required
  float duration = 2;             // seconds for the move and for the rotation
  bool moveRigidbody = false;     // move the acted-upon object's body instead of its transform
  float stopAtDistance = 0;       // stop this far short of the destination; 0: all the way
  bool useSelfHeight = false;     // keep the action's own object's height
  bool lookAtTarget = false;      // turn to face the destination first (0.5 s)
  bool applyTargetRotation = false;
  bool isLocalMovement = false;   // the destination's local coordinates, moved in local space
  bool isLooped = false;          // there and back
  EventList OnStepCompleted;      // once, the first time a pass ends (never again)
  Ref<Rigidbody> rBody;
  bool firstStepCompleted = false;

  void PerformAction() override;

 private:
  Vec3 Destination() const;
  void MoveBody(Rigidbody& body, Vec3 destination, int passes);
  void MoveTransform(Transform& t, Vec3 destination, int passes);
};

}  // namespace wisp
