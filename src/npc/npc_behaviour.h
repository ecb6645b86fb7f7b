// A person of a level and the reactions level events call on it: frights, hits and falls that
// count down `scaresToGetKO` and burst little coins out of the person, running and walking to
// points, being thrown, turning, standing up, sitting on an anchor, looking at things, following an
// authored path and falling as a ragdoll. A reaction drives the person's animator by trigger and
// bool names and moves the person with tweens (on its rigid body where it has one). When the
// count runs out the person is knocked out: stars show over its head and AfterKO fires, the hook
// through which the level learns that this person is out.
//
// Knock-out rules: REACT_HeadCrash and REACT_ScaryJump knock out only on the call that brings the
// count to exactly 0 (a delayed scary jump never does, and its knock-out runs away instead of
// showing stars); the falls and REACT_BodyHit knock out on every call once the count is at or
// below 0. SetKO knocks out at once and leaves the count alone.
#pragma once

#include <string>

#include "npc/npc_pose.h"
#include "platform/math/types.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wisp {

class Animator;
class Rigidbody;
class TweenPath;

class NPCBehaviour : public Component {
 public:
  InitialAnimation initialAnimation = InitialAnimation::None;
  std::string overrideInitialAnimation;  // an animator state to start in; wins over initialAnimation
  int scaresToGetKO = 3;                 // counts down per counted reaction; may go below zero
  EventList AfterKO;
  Ref<Object> stunParticles;             // optional stars shown over a knocked-out person
  Ref<Animator> selfAnimator;            // taken when created
  NPCPose currentPose = NPCPose::Standing;
  Ref<Rigidbody> selfBody;               // taken when created; gone after REACT_SitAndKickAround
  EventList OnLeveLStart;
  float weight = 0;                      // head look-at weight, 0..1
  Ref<Object> currentLookingPoint;       // what the head looks at; empty: nothing
  EventList OnAnimationEvent;
  Ref<TweenPath> path;                   // taken by StartFollowingPath
  float forwardMoveSpeed = 0;            // world units moved forward per physics step

  // Motion constants of the reactions (seconds, world units).
  static constexpr float kHopHeight = 0.75f, kHopDuration = 0.25f;
  static constexpr float kCoinLift = 2;
  static constexpr float kRunAwayDelay = 0.5f, kRunAwayDistance = 10, kRunAwayDuration = 4;
  static constexpr float kWalkSpeed = 1.25f;  // units per second
  static constexpr float kJumpToPointDuration = 0.7f, kJumpToPointHeight = 2;
  static constexpr float kImpactThrow = 5.5f;
  static constexpr float kTurnDuration = 0.5f;
  static constexpr float kLookBlend = 0.75f;
  static constexpr float kRunSpeed = 0.03f;  // per physics step

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnAnimatorIK(int layer) override;

  // Counted scares, hits and falls.
  void REACT_ScaryJump(float delay);
  void REACT_HeadCrash();
  void REACT_FallBackwards();
  void REACT_FallAlreadyRotated();
  void REACT_BodyHit(Object* origin);
  void SetKO();
  // Movement.
  void REACT_RunAway();
  void React_ScareRunToPoint(Object* point);
  void REACT_GoToPoint(Object* targetPoint);
  void REACT_DisplaceTo(Object* targetPoint);
  void REACT_JumpToPoint(Object* point);
  void REACR_FallToPoint(Object* point);
  void REACT_umpFromImpact(Object* origin);
  // Turning.
  void REACT_Do180(bool relative);
  void REACT_DoTwist(float degrees);
  // Posture.
  void REACT_StandUp();
  void REACT_StandUpWithRotation();
  void REACT_SitAndKickAround(Object* anchor);
  // Looking.
  void REACT_FixLookTo(Object* target);
  void StopLooking(bool instant);
  // Path and running.
  void StartFollowingPath();
  void StopPathing();
  void SetRunSpeed();
  void DisableAnimator();
  void ShowStunParticles();
  // Hooks for events placed in the person's animations.
  void AnimationEvent();
  void AfterKOEvents();

  bool isLying() const { return currentPose == NPCPose::LyingDown; }

 private:
  void KnockOut();
  void Trigger(const char* name);
  void SpawnCoinsAt(const Vec3& position);
  void Hop();
  Sequence HopAfter(float delay);
  Sequence RunAwaySoon();
  void MoveToPoint(Object* point, float arcHeight);
  // The person's placement through its body when it has one, else through its transform.
  Vec3 BodyPosition() const;
  void MoveBody(const Vec3& position);
  Quat BodyRotation() const;
  void TurnBody(const Quat& rotation);
  Tween& TargetBody(Tween& tween);

  Tween weightTween_;
};

}  // namespace wisp
