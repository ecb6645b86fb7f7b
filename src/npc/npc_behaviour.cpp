/*
 * Carries out a person's reactions: each one sets animator triggers through Trigger, which adds
 * the sound, and moves the person with tweens. Some tweens drive the transform directly; others go
 * through the Body helpers, which prefer the rigid body, and TargetBody, which decides what a
 * later kill will stop. Counted reactions lower scaresToGetKO first and then choose by the new
 * value. Looking is split in two: REACT_FixLookTo and StopLooking blend the weight, and
 * OnAnimatorIK applies it.
 */
#include "npc/npc_behaviour.h"

#include <string_view>

#include "core/fx_manager.h"
#include "core/game_audio.h"
#include "core/level_session.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/component_value_tween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_path.h"

namespace wisp {

// None has no state of its own, so Start tests for it before calling this.
const char* InitialAnimationState(InitialAnimation animation) {
  switch (animation) {
    case InitialAnimation::Crouched: return "Crouched";
    case InitialAnimation::StandingLook: return "StandingLook";
    case InitialAnimation::Hitting: return "Hitting";
    case InitialAnimation::Terrified: return "Terrified";
    case InitialAnimation::None: break;
  }
  return "";
}

void NPCBehaviour::Awake() {
  // Taken in Awake so that Start and the reactions find them ready.
  selfAnimator = GetComponent<Animator>();
  selfBody = GetComponent<Rigidbody>();
}

void NPCBehaviour::Start() {
  if (Animator* animator = selfAnimator.get()) {
    if (!overrideInitialAnimation.empty()) animator->Play(overrideInitialAnimation);
    else if (initialAnimation != InitialAnimation::None) animator->Play(InitialAnimationState(initialAnimation));
  }
  // The listener captures a bare pointer and is registered under `this` as its owner, which is the
  // key OnDestroy uses to remove it; without that removal a level start could call into a
  // destroyed person.
  LevelSession::OnStartLevel().AddListener([this] { OnLeveLStart.Invoke(); }, this);
}

void NPCBehaviour::OnDestroy() {
  LevelSession::StopListening(this);
}

// --- helpers -------------------------------------------------------------------------------

namespace {
// What a person's body says when the animator is told to react.
struct ReactionSound {
  std::string_view trigger;
  const char* clip;
  float volume;
};
constexpr ReactionSound kReactionSounds[] = {
    {"ScaryJump", "yelp", 1},        {"ScaredRun", "yelp", 0.8f},    {"BackwardsFall", "fall", 1},
    {"FallNoRotation", "fall", 1},   {"HeadCrash", "fall", 0.7f},    {"HitWhileLying", "fall", 0.5f},
};
}  // namespace

void NPCBehaviour::Trigger(const char* name) {
  if (Animator* animator = selfAnimator.get()) animator->SetTrigger(name);
  // The comparison is by text, not by pointer. The sound plays even for a person without an
  // animator, and triggers absent from the table are silent.
  for (const ReactionSound& sound : kReactionSounds)
    if (sound.trigger == name) GameAudio::PlayEffect(sound.clip, sound.volume);
}

void NPCBehaviour::SpawnCoinsAt(const Vec3& position) { FXManager::get()->SpawnCoinsAround(position); }

Vec3 NPCBehaviour::BodyPosition() const {
  if (Rigidbody* body = selfBody.get()) return body->position();
  return transform().position();
}

void NPCBehaviour::MoveBody(const Vec3& position) {
  // With a body the move is handed to physics, so a position read straight afterwards may still be
  // the old one.
  if (Rigidbody* body = selfBody.get()) body->MovePosition(position);
  else transform().SetPosition(position);
}

Quat NPCBehaviour::BodyRotation() const {
  if (Rigidbody* body = selfBody.get()) return body->rotation();
  return transform().rotation();
}

void NPCBehaviour::TurnBody(const Quat& rotation) {
  if (Rigidbody* body = selfBody.get()) body->MoveRotation(rotation);
  else transform().SetRotation(rotation);
}

// Body tweens belong to the body (so killing the body's tweens stops them), or to the object
// of a person without one.
Tween& NPCBehaviour::TargetBody(Tween& tween) {
  if (Rigidbody* body = selfBody.get()) tween.SetTarget(*body);
  else tween.SetTarget(gameObject());
  return tween;
}

// --- counted reactions ---------------------------------------------------------------------

void NPCBehaviour::ShowStunParticles() {
  Object* stars = stunParticles.get();
  if (!stars) return;
  Log::Info("Showing Particles");
  stars->SetActive(true);
}

// The usual knock-out: stars first, then the event. It neither reads nor changes the count, so
// callers decide when it is due.
void NPCBehaviour::KnockOut() {
  ShowStunParticles();
  AfterKO.Invoke();
}

void NPCBehaviour::SetKO() { KnockOut(); }

void NPCBehaviour::Hop() {
  DOMoveY(transform(), kHopHeight, kHopDuration).SetThereAndBack();
  Trigger("ScaryJump");
}

Sequence NPCBehaviour::HopAfter(float delay) {
  co_await Wait(delay);
  Hop();
}

void NPCBehaviour::REACT_ScaryJump(float delay) {
  // Counted before the delay is looked at, so a delayed fright uses up a scare too. From the
  // default 3, undelayed calls give 2, 1 and 0, and the third sends the person running. If a
  // delayed call takes the count to 0, the next gives -1 and this reaction no longer matches.
  const int count = --scaresToGetKO;
  SpawnCoinsAt(transform().position());
  if (delay != 0) {
    StartSequence(HopAfter(delay));  // a delayed fright never knocks out
    return;
  }
  Hop();
  if (count == 0) {
    StartSequence(RunAwaySoon());
    // Fires at once, while the run itself starts only after its own delay.
    AfterKO.Invoke();
  }
}

void NPCBehaviour::REACT_HeadCrash() {
  const int count = --scaresToGetKO;
  SpawnCoinsAt(transform().position() + kUp * kCoinLift);
  // A person already lying gets the lying hit whatever the count, and is still knocked out below
  // if this call reaches 0. One standing at -1 falls but isn't knocked out again.
  if (count > 0 || isLying()) {
    Trigger(isLying() ? "HitWhileLying" : "HeadCrash");
  } else {
    Trigger("BackwardsFall");
    currentPose = NPCPose::LyingDown;
  }
  if (count == 0) KnockOut();
}

void NPCBehaviour::REACT_FallBackwards() {
  const int count = --scaresToGetKO;
  SpawnCoinsAt(transform().position() + kUp * kCoinLift);
  Trigger("BackwardsFall");
  currentPose = NPCPose::LyingDown;
  // Not limited to exactly 0: with the count at -1 another fall fires AfterKO again, so its
  // listeners must bear repeated calls.
  if (count <= 0) KnockOut();
}

void NPCBehaviour::REACT_FallAlreadyRotated() {
  const int count = --scaresToGetKO;
  SpawnCoinsAt(transform().position() + kUp * kCoinLift);
  // Only the animation changes here; currentPose keeps its value, so isLying() answers as it did
  // before the fall.
  Trigger("FallNoRotation");
  if (count <= 0) KnockOut();
}

void NPCBehaviour::REACT_BodyHit(Object* /*origin*/) {
  const int count = --scaresToGetKO;
  // No coins here, unlike the other counted reactions. A standing person with scares left shows
  // nothing: from 3, the first two hits only count, and the third makes the person fall.
  if (isLying()) {
    Trigger("HitWhileLying");
  } else if (count <= 0) {
    Trigger("BackwardsFall");
    currentPose = NPCPose::LyingDown;
  }
  if (count <= 0) KnockOut();
}

// --- movement ------------------------------------------------------------------------------

Sequence NPCBehaviour::RunAwaySoon() {
  co_await Wait(kRunAwayDelay);
  Trigger("ScaredRun");
  // Relative to the place reached after the wait: 10 units along negative local z in 4 s, an
  // average of 2.5 units per second.
  DOLocalMoveZ(transform(), -kRunAwayDistance, kRunAwayDuration).SetRelative();
}

void NPCBehaviour::REACT_RunAway() { StartSequence(RunAwaySoon()); }

void NPCBehaviour::React_ScareRunToPoint(Object* point) {
  if (!point) return;
  const Vec3 target = point->transform().position();
  Trigger("ScaredRun");
  DOLookAt(transform(), target, 0.25f).SetEase(Ease::Linear);
  // The time is fixed at 2 s, so a farther point means a faster run: 4 units average 2 per second,
  // 10 units average 5.
  DOMove(transform(), target, 2).SetEase(Ease::InSine);
}

void NPCBehaviour::REACT_GoToPoint(Object* targetPoint) {
  if (!targetPoint) return;
  const Vec3 target = targetPoint->transform().position();
  Trigger("Walk");
  if (Animator* animator = selfAnimator.get()) animator->SetBool("IsWalking", true);
  Ref<NPCBehaviour> self(this);
  const Vec3 towards = target - BodyPosition();
  // At the target already there is no direction to look in, so the glance is left out; the walk is
  // still started and clears IsWalking when it completes.
  if (glm::length(towards) > 1e-4f) {
    // A glance, not a lasting turn: half a second towards the target and half a second back, while
    // the walk is under way.
    Tween glance = TweenValue(*this, &NPCBehaviour::BodyRotation, &NPCBehaviour::TurnBody)
                       .ToRotation(LookRotation(towards), kTurnDuration)
                       .SetThereAndBack()
                       .SetEase(Ease::InOutSine);
    TargetBody(glance);
  }
  // Speed-based, so the second argument of To is units per second and not a duration: 5 units at
  // 1.25 take 4 s.
  Tween walk = TweenValue(*this, &NPCBehaviour::BodyPosition, &NPCBehaviour::MoveBody)
                   .To(target, kWalkSpeed)
                   .SetSpeedBased()
                   .SetEase(Ease::InSine)
                   .OnComplete([self] {
                     if (self && self->selfAnimator) self->selfAnimator->SetBool("IsWalking", false);
                   });
  TargetBody(walk);
}

// Moves like REACT_GoToPoint but touches neither the animator nor the rotation, so the person
// slides in its present animation.
void NPCBehaviour::REACT_DisplaceTo(Object* targetPoint) {
  if (!targetPoint) return;
  Tween move = TweenValue(*this, &NPCBehaviour::BodyPosition, &NPCBehaviour::MoveBody)
                   .To(targetPoint->transform().position(), kWalkSpeed)
                   .SetSpeedBased()
                   .SetEase(Ease::InSine);
  TargetBody(move);
}

void NPCBehaviour::MoveToPoint(Object* point, float arcHeight) {
  if (!point) return;
  // Body tweens may belong to the object or to the body, as TargetBody chose, so both are cleared;
  // a walk left running would pull against the jump.
  Tweens::Kill(gameObject());
  if (Rigidbody* body = selfBody.get()) Tweens::Kill(*body);
  // Position and rotation share one duration, so the person lands already turned like the point.
  // An arc height of 0 makes this a straight move.
  DOJump(transform(), point->transform().position(), arcHeight, 1, kJumpToPointDuration).SetEase(Ease::Linear);
  DORotateQuaternion(transform(), point->transform().rotation(), kJumpToPointDuration).SetEase(Ease::Linear);
}

void NPCBehaviour::REACT_JumpToPoint(Object* point) { MoveToPoint(point, kJumpToPointHeight); }

void NPCBehaviour::REACR_FallToPoint(Object* point) { MoveToPoint(point, 0); }

void NPCBehaviour::REACT_umpFromImpact(Object* origin) {
  if (!origin) return;
  const Vec3 away = transform().position() - origin->transform().position();
  if (glm::length(away) < 1e-6f) return;  // an impact at the person's own position has no direction
  const Vec3 u = glm::normalize(away);
  // Only the horizontal part of the unit direction is used, so an impact from below throws less
  // far. With u = (0.6, 0.8, 0) the person lands 3.3 units away in x; with the origin straight
  // below it hops in place.
  Tween thrown = TweenValue(*this, &NPCBehaviour::BodyPosition, &NPCBehaviour::MoveBody)
                     .Jump(Vec3(kImpactThrow * u.x, 0, kImpactThrow * u.z), kJumpToPointHeight, 1,
                           kJumpToPointDuration)
                     .SetRelative()
                     .SetEase(Ease::Linear);
  TargetBody(thrown);
}

// --- turning and posture -------------------------------------------------------------------

void NPCBehaviour::REACT_Do180(bool relative) {
  // Relative adds half a turn to the present heading, so a yaw of 90 ends at 270; otherwise the
  // person turns to a yaw of 180 wherever it faced.
  if (relative) DORotate(transform(), Vec3(0, 180, 0), kTurnDuration, RotateMode::WorldAxisAdd);
  else DORotate(transform(), Vec3(0, 180, 0), kTurnDuration);
}

void NPCBehaviour::REACT_DoTwist(float degrees) {
  DORotate(transform(), Vec3(0, degrees, 0), kTurnDuration, RotateMode::WorldAxisAdd);
}

void NPCBehaviour::REACT_StandUp() {
  Trigger("StandUp");
  currentPose = NPCPose::Standing;
}

void NPCBehaviour::REACT_StandUpWithRotation() {
  Trigger("StandUp");
  // Kinematic, so that gravity and contacts don't disturb the turn and the height change below;
  // nothing in this reaction switches it back.
  if (Rigidbody* body = selfBody.get()) body->SetIsKinematic(true);
  Tween turn = TweenValue(*this, &NPCBehaviour::BodyRotation, &NPCBehaviour::TurnBody).ToRotation(EulerToQuat(Vec3(0, -180, 0)), 1);
  TargetBody(turn);
  Tween lower = TweenValue(*this, [](const NPCBehaviour& n) { return n.BodyPosition().y; },
                     [](NPCBehaviour& n, float y) {
                       // The position is read afresh at each step and only y replaced, so x and z
                       // stay free for another movement.
                       Vec3 p = n.BodyPosition();
                       p.y = y;
                       n.MoveBody(p);
                     })
                    .To(-0.5f, 1);
  TargetBody(lower);
  currentPose = NPCPose::Standing;
}

void NPCBehaviour::REACT_SitAndKickAround(Object* anchor) {
  if (!anchor) return;
  // Keeping the world placement lets the tweens below start from where the person is and slide it
  // to the anchor's origin and rotation, instead of jumping there.
  transform().SetParent(&anchor->transform(), /*worldPositionStays=*/true);
  DOLocalMove(transform(), Vec3(0), 0.3f).SetEase(Ease::OutBounce);
  DOLocalRotateQuaternion(transform(), Quat(1, 0, 0, 0), 0.25f);
  Trigger("SitKicking");
  if (Rigidbody* body = selfBody.get()) Destroy(*body);
  // Cleared at once so that the Body helpers use the transform from here on, whenever the
  // destruction takes effect.
  selfBody = Ref<Rigidbody>();
}

// --- looking -------------------------------------------------------------------------------

void NPCBehaviour::REACT_FixLookTo(Object* target) {
  currentLookingPoint = target;
  // A fade-out from StopLooking must be stopped here, because its completion would empty
  // currentLookingPoint and drop the new target. The new blend starts from the weight reached so
  // far.
  weightTween_.Kill();
  weightTween_ = TweenValue(*this, &NPCBehaviour::weight).To(1, kLookBlend).SetTarget(*this);
}

void NPCBehaviour::StopLooking(bool instant) {
  weightTween_.Kill();
  // Without a point OnAnimatorIK sets nothing, so emptying it is enough. The weight keeps its
  // value, and a later REACT_FixLookTo blends on from there.
  if (instant) {
    currentLookingPoint = nullptr;
    return;
  }
  Ref<NPCBehaviour> self(this);
  // The point is kept until the weight reaches 0, since OnAnimatorIK needs it to apply the fading
  // weight.
  weightTween_ = TweenValue(*this, &NPCBehaviour::weight)
                     .To(0, kLookBlend)
                     .SetTarget(*this)
                     .OnComplete([self] { if (self) self->currentLookingPoint = nullptr; });
}

void NPCBehaviour::OnAnimatorIK(int /*layer*/) {
  Object* point = currentLookingPoint.get();
  Animator* animator = selfAnimator.get();
  if (!point || !animator) return;
  animator->SetLookAtWeight(weight);
  animator->SetLookAtPosition(point->transform().position());
}

// --- path, running, ragdoll ----------------------------------------------------------------

void NPCBehaviour::StartFollowingPath() {
  // Looked up here and not in Awake, so StopPathing does nothing until a path has been started.
  path = GetComponent<TweenPath>();
  if (TweenPath* p = path.get()) p->DOPlay();
}

void NPCBehaviour::StopPathing() {
  if (TweenPath* p = path.get()) p->DOKill();
}

void NPCBehaviour::SetRunSpeed() { forwardMoveSpeed = kRunSpeed; }

void NPCBehaviour::FixedUpdate() {
  if (forwardMoveSpeed == 0) return;
  // The speed is a distance per physics step, not scaled by time: at 50 steps a second, 0.03 gives
  // 1.5 units per second. The direction is read at each step, so turning the person bends its
  // course.
  MoveBody(BodyPosition() + transform().forward() * forwardMoveSpeed);
}

void NPCBehaviour::DisableAnimator() {
  if (Animator* animator = selfAnimator.get()) animator->SetEnabled(false);
}

void NPCBehaviour::AnimationEvent() { OnAnimationEvent.Invoke(); }

// Fires the same event as a knock-out, but without stars and without looking at the count.
void NPCBehaviour::AfterKOEvents() { AfterKO.Invoke(); }

WISP_COMPONENT(NPCBehaviour, Component) {
  t.Field("initialAnimation", &NPCBehaviour::initialAnimation);
  t.Field("overrideInitialAnimation", &NPCBehaviour::overrideInitialAnimation);
  t.Field("scaresToGetKO", &NPCBehaviour::scaresToGetKO);
  t.Field("AfterKO", &NPCBehaviour::AfterKO);
  t.Field("stunParticles", &NPCBehaviour::stunParticles);
  t.Field("currentPose", &NPCBehaviour::currentPose);
  t.Field("OnLeveLStart", &NPCBehaviour::OnLeveLStart);
  t.Field("OnAnimationEvent", &NPCBehaviour::OnAnimationEvent);
  t.Field("forwardMoveSpeed", &NPCBehaviour::forwardMoveSpeed);
  t.Method("REACT_ScaryJump", &NPCBehaviour::REACT_ScaryJump);
  t.Method("REACT_HeadCrash", &NPCBehaviour::REACT_HeadCrash);
  t.Method("REACT_FallBackwards", &NPCBehaviour::REACT_FallBackwards);
  t.Method("REACT_FallAlreadyRotated", &NPCBehaviour::REACT_FallAlreadyRotated);
  t.Method("REACT_BodyHit", &NPCBehaviour::REACT_BodyHit);
  t.Method("SetKO", &NPCBehaviour::SetKO);
  t.Method("REACT_RunAway", &NPCBehaviour::REACT_RunAway);
  t.Method("React_ScareRunToPoint", &NPCBehaviour::React_ScareRunToPoint);
  t.Method("REACT_GoToPoint", &NPCBehaviour::REACT_GoToPoint);
  t.Method("REACT_DisplaceTo", &NPCBehaviour::REACT_DisplaceTo);
  t.Method("REACT_JumpToPoint", &NPCBehaviour::REACT_JumpToPoint);
  t.Method("REACR_FallToPoint", &NPCBehaviour::REACR_FallToPoint);
  t.Method("REACT_umpFromImpact", &NPCBehaviour::REACT_umpFromImpact);
  t.Method("REACT_Do180", &NPCBehaviour::REACT_Do180);
  t.Method("REACT_DoTwist", &NPCBehaviour::REACT_DoTwist);
  t.Method("REACT_StandUp", &NPCBehaviour::REACT_StandUp);
  t.Method("REACT_StandUpWithRotation", &NPCBehaviour::REACT_StandUpWithRotation);
  t.Method("REACT_SitAndKickAround", &NPCBehaviour::REACT_SitAndKickAround);
  t.Method("REACT_FixLookTo", &NPCBehaviour::REACT_FixLookTo);
  t.Method("StopLooking", &NPCBehaviour::StopLooking);
  t.Method("StartFollowingPath", &NPCBehaviour::StartFollowingPath);
  t.Method("StopPathing", &NPCBehaviour::StopPathing);
  t.Method("SetRunSpeed", &NPCBehaviour::SetRunSpeed);
  t.Method("DisableAnimator", &NPCBehaviour::DisableAnimator);
  t.Method("ShowStunParticles", &NPCBehaviour::ShowStunParticles);
  t.Method("AnimationEvent", &NPCBehaviour::AnimationEvent);
  t.Method("AfterKOEvents", &NPCBehaviour::AfterKOEvents);
}

}  // namespace wisp
