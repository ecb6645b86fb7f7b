// A monster that drags a victim into its grip: the victim spins twice while it is pulled to the
// target point and, when there is a second point, is thrown on to it in a hop. It pulls once, and
// only after SetEnabled(true).
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class DragMonsterController : public Component {
 public:
  static constexpr float kPullDelay = 0.06f;  // seconds
  static constexpr float kPullTime = 0.45f;
  static constexpr float kSpinTime = 0.7f;
  static constexpr float kSpinDegrees = 720;
  static constexpr float kThrowHeight = 2;
  static constexpr float kThrowTime = 0.6f;

  Ref<Object> targetMovementPoint;        // where the victim is pulled to
  Ref<Object> secondTargetMovementPoint;  // where it is thrown afterwards; empty: it stays
  Ref<Object> transformToAttach;          // the victim, with a rigid body and an animator
  bool isEnabled = false;
  bool alreadySuccess = false;
  EventList OnAttachTransform;
  EventList OnTargetSuccessfullyPulled;
  EventList onAnimationFinish;

  void SetEnabled(bool enable);
  void PullTransform();
  void OnAnimationFinish();

 private:
  void Arrive();
};

}  // namespace wisp
