// The ghost's hop sensor: a trigger that moves with the ghost. When an obstacle tagged "Jumpable"
// enters it, the ghost hops onto it (0.25 above its top, three quarters of a unit ahead, or short
// of a wall in the way) with a 0.4 s jump of height 0.45; the same obstacle can start another hop
// only one second later.
#pragma once

#include "platform/scene/component.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"

namespace wisp {

class AudioSource;
class Collider;
class CharacterPlayerMovement;
class GhostCharacter;
class Rigidbody;

class JumpSensor : public Component {
 public:
  static constexpr float kHopHeight = 0.45f;      // world units above the straight line
  static constexpr float kHopDuration = 0.4f;     // seconds
  static constexpr float kHopReach = 0.75f;       // world units ahead of the ghost
  static constexpr float kClearance = 0.25f;      // above the obstacle's top, and short of walls
  static constexpr float kRearmDelay = 1.0f;      // seconds before the same obstacle hops again

  Ref<Rigidbody> character;                  // the ghost's body, taken at start
  Ref<CharacterPlayerMovement> movement;     // the ghost's walking, taken at start
  Ref<Collider> lastCollider;                // the obstacle of the last hop
  bool isJumping = false;
  AnimationCurve easing;                     // the hop's ease (out-quad when empty)
  Tween jumpTween;
  Tween rearmTimer;
  Ref<AudioSource> aSource;                  // the hop sound, on the sensor's object

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // Ends a running hop without its landing step: the body stays kinematic and movement off.
  void StopJump();

 private:
  GhostCharacter* Ghost();
  void Hop(Collider& obstacle);
  void Land();
  Vec3 HopTarget(const Collider& obstacle) const;

  Ref<GhostCharacter> ghost_;
};

}  // namespace wisp
