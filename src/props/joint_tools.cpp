/*
 * Carries out level events on a physics joint: removing it, moving its anchor or giving it another
 * body. The methods fetch the joint from its reference at the moment of the event and do nothing
 * when it is empty.
 */
#include "props/joint_tools.h"

#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void JointBreaker::BreakJoint() {
  if (Joint* j = breakingJoint.get()) Destroy(*j);
}

void JointController::Awake() {
  // A joint assigned beforehand is kept; the lookup only fills an empty reference.
  if (!joint) joint = GetComponent<Joint>();
}

void JointController::ResetAnchorPoint() {
  Joint* j = joint.get();
  if (!j) return;
  // Switched off before the anchor is written, so that an automatically worked out value does not
  // replace the zero.
  j->autoConfigureConnectedAnchor = false;
  j->connectedAnchor = Vec3(0);
}

void JointController::SetConnectedBody(Rigidbody* body) {
  if (Joint* j = joint.get()) j->SetConnectedBody(body);
}

void JointController::DestroyJoint() {
  if (Joint* j = joint.get()) Destroy(*j);
}

WISP_COMPONENT(JointBreaker, Component) {
  t.Field("breakingJoint", &JointBreaker::breakingJoint);
  t.Method("BreakJoint", &JointBreaker::BreakJoint);
}

WISP_COMPONENT(JointController, Component) {
  t.Field("joint", &JointController::joint);
  t.Method("ResetAnchorPoint", &JointController::ResetAnchorPoint);
  t.Method("SetConnectedBody", &JointController::SetConnectedBody);
  t.Method("DestroyJoint", &JointController::DestroyJoint);
}

}  // namespace wisp
