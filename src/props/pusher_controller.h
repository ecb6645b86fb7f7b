// A push zone for one body: every physics step that body's collider is inside the trigger, it
// gets an impulse of pushForce along the pusher's forward direction. With
// keepAplyingForceUntilDeactivated, the first contact arms it to push the body every step from
// then on, inside or out, until the component is disabled.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

class PusherController : public Component {
 public:
  Ref<Rigidbody> reactionBody;  // the one body it pushes
  float pushForce = 10;         // N·s per physics step
  bool keepAplyingForceUntilDeactivated = false;
  bool activated = false;       // set by the first contact, never cleared

  void OnTriggerStay(Collider& other) override;
  void FixedUpdate() override;

 private:
  void Push();
};

}  // namespace wisp
