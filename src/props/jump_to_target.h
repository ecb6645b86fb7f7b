// Jumps an object (its own by default) along an arc to a target point, optionally turning it to
// the target's rotation on the way; its body is made kinematic for good. Runs onJumpEnd on landing.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"

namespace wisp {

class JumpToTarget : public Component {
 public:
  Ref<Object> origin;        // the object that jumps; empty: this object
  Ref<Object> targetPoint;
  float time = 1;            // seconds
  float jumpForce = 3;       // arc height, world units
  EventList onJumpEnd;
  bool jumpOnStart = false;
  Ease customEase = Ease::OutBounce;
  bool copyTargetRotation = false;

  void Start() override;
  void DoJumpTo();
};

}  // namespace wisp
