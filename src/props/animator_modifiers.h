// Components that drive a level object's animator:
//   AnimatorFloatRandomizer  a float parameter drawn from [minValue, maxValue] when it starts
//   AnimatorStateSetter      a bool parameter set when it is created
//   AnimatorValueGenerator   an integer parameter drawn from minValue to maxValue, both included
//   AnimatorIKModifier       head and hand goals of the animator's IK pass, from level objects
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class Animator;

class AnimatorFloatRandomizer : public Component {
 public:
  std::string valueName;
  float minValue = 0, maxValue = 1;

  void Start() override;
};

class AnimatorStateSetter : public Component {
 public:
  std::string parameterName;
  bool value = false;

  void Awake() override;
};

class AnimatorValueGenerator : public Component {
 public:
  std::string valueName;
  int minValue = 0, maxValue = 1;
  bool generateAtStart = false;

  void SetNewRandomValue();
  void Start() override;
};

class AnimatorIKModifier : public Component {
 public:
  Ref<Object> overrideHeadPos, overrideRHandPos, overrideLHandPos;  // each may be empty
  Ref<Animator> animator;  // its own, found on first use when empty
  bool applyHandRotations = false;

  void SetNewLHand(Object* target);
  void SetNewRHand(Object* target);
  void DisableHandsTracking();

  void Start() override;
  void OnAnimatorIK(int layer) override;

 private:
  Animator* Anim();
};

}  // namespace wisp
