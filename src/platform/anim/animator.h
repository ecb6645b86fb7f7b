// platform/anim — animators. Owns the Animator component: typed parameters and triggers, the
// state machine of an authored controller (states with durations, transitions, exit times),
// animation events that call entry points of the object's components by name, and the
// inverse-kinematics pass whose goals it stores for the renderer. Every live animator is updated
// once a frame in LoopPhase::Animators (after LateUpdate, before the camera brain): states
// advance by the frame time, events fire, one transition may fire, the pose of the state's clip
// (cross-faded from the last state's over the transition's duration) is written to the parts it
// moves, then the IK pass runs. It knows nothing of meshes, rendering or the game: a model built
// from parts is moved through the local transforms of those parts.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// The goals of one IK pass, in world space. Weights are 0..1; every pass starts with all weights
// at 0, so a goal that nothing sets this frame is left to the animation.
struct AnimatorIKGoals {
  struct LookAt {
    float weight = 0;
    float bodyWeight = 0;
    float headWeight = 1;
    float eyesWeight = 0;
    float clampWeight = 0.5f;  // 0: the head may turn freely; 1: not at all
    Vec3 position{0};
  } lookAt;
  struct Limb {
    float positionWeight = 0;
    Vec3 position{0};
    float rotationWeight = 0;
    Quat rotation{1, 0, 0, 0};
  };
  std::array<Limb, 4> limbs;  // indexed by AvatarIKGoal
};

class Animator : public Component {
 public:
  // Authored fields.
  std::string controller;           // path under content/Animators; empty: parameters only
  float speed = 1;                  // playback speed multiplier, 0 or more
  bool ikPass = false;              // call OnAnimatorIK(0) on the object's components each frame
  bool keepStateOnDisable = false;  // otherwise re-enabling starts again in the default state

  // Parameters. Names a controller does not declare are created on first use (a warning is
  // logged when a controller is set); a parameter of another type is not changed (warning).
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  // A trigger stays set until a transition that tests it fires, or until ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(std::string_view name) const;

  // States. Play switches at once, at the given normalized time, without a transition. With no
  // controller the name is kept as the current state; with one, an unknown name is a warning.
  void Play(const std::string& stateName, float normalizedTime = 0);
  const std::string& GetCurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return GetCurrentStateName() == stateName; }
  // How far the current state has played: 0 at its start, 1 at its end, past 1 on later loops.
  float normalizedTime() const { return normalizedTime_; }

  // The controller in use (loaded from `controller` when the animator wakes); code may set one.
  void SetController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* runtimeController() const { return controller_.get(); }

  // Inverse kinematics: call these from OnAnimatorIK.
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  void SetLookAtPosition(const Vec3& world);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKPosition(AvatarIKGoal goal, const Vec3& world);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, const Quat& world);
  Vec3 GetIKPosition(AvatarIKGoal goal) const { return ik_.limbs[Index(goal)].position; }
  Quat GetIKRotation(AvatarIKGoal goal) const { return ik_.limbs[Index(goal)].rotation; }
  // The goals of the last IK pass, for the renderer.
  const AnimatorIKGoals& ikGoals() const { return ik_; }

  // One frame of every live animator (the LoopPhase::Animators hook).
  static void UpdateAll();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  struct Parameter {
    AnimatorParameterType type;
    float value;
  };
  static size_t Index(AvatarIKGoal g) { return static_cast<size_t>(g); }
  Parameter* Param(const std::string& name, AnimatorParameterType type);
  const Parameter* FindParam(std::string_view name, AnimatorParameterType type) const;
  void ResetParameters();
  void EnterState(int index, float normalizedTime);
  void UpdateFrame(float deltaTime);
  void AdvanceState(float deltaTime);
  void FireEvents(float from, float to);
  bool TryTransition();
  bool ConditionsHold(const AnimatorTransitionDef& t) const;
  void RunIKPass();
  void BeginCrossFade(int fromState, float fromTime, float duration);
  void ApplyPose(float deltaTime);
  void ApplyWeights();
  void BindParts();
  void ApplyHeadLook();
  void CheckEventReceivers();
  Transform* FindHead();

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, Parameter, std::less<>> params_;
  int state_ = -1;
  std::string looseStateName_;  // the current state of an animator without a controller
  float normalizedTime_ = 0;
  bool justEntered_ = false;  // events at time 0 of the entered state are still due
  bool disabledOnce_ = false;
  bool receiversChecked_ = false;
  AnimatorIKGoals ik_;
  Ref<Object> head_;  // the descendant named "Head", found on first use
  bool headTurned_ = false;
  Quat headRest_{1, 0, 0, 0};

  // Posing: every part the controller's clips move, with its resting local pose, and for each
  // state the part index of each track of its clip (-1: no such part below this object).
  struct PartPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };
  struct PosedPart {
    Ref<Object> part;
    PartPose rest;
  };
  const AnimatorController* boundTo_ = nullptr;
  std::vector<PosedPart> parts_;
  std::vector<std::vector<int>> trackParts_;
  std::vector<PartPose> pose_, fadePose_;  // scratch, kept to avoid allocating every frame
  std::vector<float> weights_;
  int fadeFrom_ = -1;                     // the state the pose is fading from; -1: none
  float fadeFromTime_ = 0, fadeElapsed_ = 0, fadeDuration_ = 0;
};

}  // namespace wisp
