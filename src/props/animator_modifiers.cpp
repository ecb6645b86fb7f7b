/*
 * Feeds values from level data into the Animator on the same object. Three components write one
 * named parameter each, at creation, at start or on request, and do nothing when there is no
 * Animator. The IK component instead turns on the animator's IK pass at start, then supplies goals
 * from its target objects in each OnAnimatorIK call, so a moving target is followed.
 */
#include "props/animator_modifiers.h"

#include "platform/anim/animator.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void AnimatorFloatRandomizer::Start() {
  if (Animator* anim = GetComponent<Animator>()) anim->SetFloat(valueName, Random::Range(minValue, maxValue));
}

// Runs in Awake, ahead of the Start calls in which the other components here write their
// parameters.
void AnimatorStateSetter::Awake() {
  if (Animator* anim = GetComponent<Animator>()) anim->SetBool(parameterName, value);
}

void AnimatorValueGenerator::Start() {
  if (generateAtStart) SetNewRandomValue();
}

void AnimatorValueGenerator::SetNewRandomValue() {
  // The integer Range leaves out its upper bound, hence the + 1: limits 0 and 1 call Range(0, 2),
  // which gives 0 or 1. maxValue must therefore stay below the largest int.
  if (Animator* anim = GetComponent<Animator>()) anim->SetInteger(valueName, Random::Range(minValue, maxValue + 1));
}

// ---- AnimatorIKModifier -----------------------------------------------------------------------

Animator* AnimatorIKModifier::Anim() {
  // The result is kept in `animator`, so the lookup is repeated only while that reference is
  // empty. An animator assigned in the level data takes precedence.
  if (!animator) animator = GetComponent<Animator>();
  return animator.get();
}

void AnimatorIKModifier::Start() {
  if (Animator* anim = Anim()) anim->ikPass = true;
}

void AnimatorIKModifier::SetNewLHand(Object* target) { overrideLHandPos = target; }
void AnimatorIKModifier::SetNewRHand(Object* target) { overrideRHandPos = target; }
// Clears the hand targets only; a head target goes on steering the look direction.
void AnimatorIKModifier::DisableHandsTracking() {
  overrideLHandPos.reset();
  overrideRHandPos.reset();
}

void AnimatorIKModifier::OnAnimatorIK(int) {
  Animator* anim = Anim();
  if (!anim) return;
  if (const Object* head = overrideHeadPos.get()) {
    anim->SetLookAtWeight(1);
    anim->SetLookAtPosition(head->transform().position());
  }
  // A hand whose target is empty or gone gets no goal from this call. The position is always given
  // at full weight, the rotation only with applyHandRotations.
  auto hand = [&](const Ref<Object>& target, AvatarIKGoal goal) {
    const Object* t = target.get();
    if (!t) return;
    anim->SetIKPositionWeight(goal, 1);
    anim->SetIKPosition(goal, t->transform().position());
    if (!applyHandRotations) return;
    anim->SetIKRotationWeight(goal, 1);
    anim->SetIKRotation(goal, t->transform().rotation());
  };
  hand(overrideRHandPos, AvatarIKGoal::RightHand);
  hand(overrideLHandPos, AvatarIKGoal::LeftHand);
}

// ---- registration -----------------------------------------------------------------------------

WISP_COMPONENT(AnimatorFloatRandomizer, Component) {
  t.Field("valueName", &AnimatorFloatRandomizer::valueName);
  t.Field("minValue", &AnimatorFloatRandomizer::minValue);
  t.Field("maxValue", &AnimatorFloatRandomizer::maxValue);
}

WISP_COMPONENT(AnimatorStateSetter, Component) {
  t.Field("parameterName", &AnimatorStateSetter::parameterName);
  t.Field("value", &AnimatorStateSetter::value);
}

WISP_COMPONENT(AnimatorValueGenerator, Component) {
  t.Field("valueName", &AnimatorValueGenerator::valueName);
  t.Field("minValue", &AnimatorValueGenerator::minValue);
  t.Field("maxValue", &AnimatorValueGenerator::maxValue);
  t.Field("generateAtStart", &AnimatorValueGenerator::generateAtStart);
  t.Method("SetNewRandomValue", &AnimatorValueGenerator::SetNewRandomValue);
}

WISP_COMPONENT(AnimatorIKModifier, Component) {
  t.Field("overrideHeadPos", &AnimatorIKModifier::overrideHeadPos);
  t.Field("overrideRHandPos", &AnimatorIKModifier::overrideRHandPos);
  t.Field("overrideLHandPos", &AnimatorIKModifier::overrideLHandPos);
  t.Field("animator", &AnimatorIKModifier::animator);
  t.Field("applyHandRotations", &AnimatorIKModifier::applyHandRotations);
  t.Method("SetNewLHand", &AnimatorIKModifier::SetNewLHand);
  t.Method("SetNewRHand", &AnimatorIKModifier::SetNewRHand);
  t.Method("DisableHandsTracking", &AnimatorIKModifier::DisableHandsTracking);
}

}  // namespace wisp
