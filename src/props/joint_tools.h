// Entry points for level events on joints: removing a joint (a rope snaps, a hinge tears off),
// re-anchoring it, and connecting it to another body.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Joint;
class Rigidbody;

class JointBreaker : public Component {
 public:
  Ref<Joint> breakingJoint;

  void BreakJoint();
};

class JointController : public Component {
 public:
  Ref<Joint> joint;  // the first joint on the object when left empty

  void Awake() override;
  // Stops working the connected anchor out and puts it at the connected object's origin.
  void ResetAnchorPoint();
  void SetConnectedBody(Rigidbody* body);
  void DestroyJoint();
};

}  // namespace wisp
