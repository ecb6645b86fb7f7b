/*
 * Turns each joint component's settings into a JointAxes value that the physics world applies to
 * its Bullet constraint, and reads forces and the hinge angle back from the record the world keeps
 * for the joint. Enabling registers the joint and disabling unregisters it. The world calls axes()
 * again at each sync and reapplies the result only when it differs from the last one built, so
 * field edits need no notification. The blocks at the end register the fields by name.
 */
#include "platform/physics/joint.h"

#include <glm/gtc/constants.hpp>

#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

using physics_detail::JointAxes;
using physics_detail::World;
using Motion = JointAxes::Motion;

Joint::~Joint() {
  if (record_) World::Get().Unregister(*this);
}

void Joint::Awake() {
  // A joint always drives the body on its own object.
  if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>();
}

void Joint::OnEnable() { World::Get().Register(*this); }
void Joint::OnDisable() { World::Get().Unregister(*this); }

// Filled by World::CheckJointBreaks from Bullet's feedback and zeroed when the constraint is
// destroyed, so a joint that has just broken reads zero.
Vec3 Joint::currentForce() const { return record_ ? record_->lastForce : Vec3(0); }
Vec3 Joint::currentTorque() const { return record_ ? record_->lastTorque : Vec3(0); }

float HingeJoint::angle() const {
  physics_detail::JointRecord* rec = World::RecordOf(*this);
  // The record can exist without a constraint, for instance while the connected body is not in the
  // world; the angle is then 0.
  if (!rec || !rec->constraint) return 0;
  // Bullet caches the angles, so they are recomputed from the bodies' present transforms before
  // reading.
  rec->constraint->calculateTransforms();
  return -rec->constraint->getAngle(0) * 180.0f / glm::pi<float>();  // Bullet reads it mirrored
}

JointAxes HingeJoint::axes() const {
  JointAxes a;
  // Index 3 is angular x; the other five axes keep the zero-initialised Motion, which is Locked.
  a.motion[3] = useLimits ? Motion::Limited : Motion::Free;
  a.lower[3] = limits.min;
  a.upper[3] = limits.max;
  // Spring values are copied only when in use, so editing them while the spring is off leaves the
  // result equal and does not wake the body.
  if (useSpring) {
    a.spring = true;
    a.stiffness = spring.spring;
    a.damping = spring.damper;
    a.springTarget = spring.targetPosition;
  }
  if (useMotor) {
    a.motor = true;
    a.motorVelocity = motor.targetVelocity;
    a.motorForce = motor.force;
  }
  return a;
}

// A default JointAxes has all six axes Locked, with no spring or motor.
JointAxes FixedJoint::axes() const { return JointAxes{}; }

namespace {
Motion MotionOf(ConfigurableJointMotion m) {
  switch (m) {
    case ConfigurableJointMotion::Locked: return Motion::Locked;
    case ConfigurableJointMotion::Limited: return Motion::Limited;
    case ConfigurableJointMotion::Free: return Motion::Free;
  }
  // Reached only by a value outside the three enumerators, such as 3.
  return Motion::Free;
}
}  // namespace

JointAxes ConfigurableJoint::axes() const {
  JointAxes a;
  // The order must match JointAxes: linear x, y, z, then angular x, y, z.
  const ConfigurableJointMotion motions[6] = {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion};
  for (int i = 0; i < 6; ++i) a.motion[i] = MotionOf(motions[i]);
  for (int i = 0; i < 3; ++i) {
    // A limit of 0.5 allows travel from -0.5 to 0.5 metres on each linear axis.
    a.lower[i] = -linearLimit.limit;
    a.upper[i] = linearLimit.limit;
  }
  // Both ends are taken with their own sign, so -20 and 45 give -20 to 45 degrees; y and z mirror
  // one value instead.
  a.lower[3] = lowAngularXLimit.limit;
  a.upper[3] = highAngularXLimit.limit;
  a.lower[4] = -angularYLimit.limit;
  a.upper[4] = angularYLimit.limit;
  a.lower[5] = -angularZLimit.limit;
  a.upper[5] = angularZLimit.limit;
  return a;
}

WISP_STRUCT(JointLimits) {
  t.Field("min", &JointLimits::min);
  t.Field("max", &JointLimits::max);
}

WISP_STRUCT(JointSpring) {
  t.Field("spring", &JointSpring::spring);
  t.Field("damper", &JointSpring::damper);
  t.Field("targetPosition", &JointSpring::targetPosition);
}

WISP_STRUCT(JointMotor) {
  t.Field("targetVelocity", &JointMotor::targetVelocity);
  t.Field("force", &JointMotor::force);
}

WISP_STRUCT(SoftJointLimit) { t.Field("limit", &SoftJointLimit::limit); }

WISP_COMPONENT(Joint, Component) {
  t.Field("connectedBody", &Joint::connectedBody);
  t.Field("anchor", &Joint::anchor);
  t.Field("axis", &Joint::axis);
  t.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
  t.Field("connectedAnchor", &Joint::connectedAnchor);
  t.Field("breakForce", &Joint::breakForce);
  t.Field("breakTorque", &Joint::breakTorque);
  t.Field("enableCollision", &Joint::enableCollision);
  t.Method("SetConnectedBody", &Joint::SetConnectedBody);
}

WISP_COMPONENT(HingeJoint, Joint) {
  t.Field("useLimits", &HingeJoint::useLimits);
  t.Field("limits", &HingeJoint::limits);
  t.Field("useSpring", &HingeJoint::useSpring);
  t.Field("spring", &HingeJoint::spring);
  t.Field("useMotor", &HingeJoint::useMotor);
  t.Field("motor", &HingeJoint::motor);
}

WISP_COMPONENT(FixedJoint, Joint) {}

WISP_COMPONENT(ConfigurableJoint, Joint) {
  t.Field("secondaryAxis", &ConfigurableJoint::secondaryAxis);
  t.Field("xMotion", &ConfigurableJoint::xMotion);
  t.Field("yMotion", &ConfigurableJoint::yMotion);
  t.Field("zMotion", &ConfigurableJoint::zMotion);
  t.Field("angularXMotion", &ConfigurableJoint::angularXMotion);
  t.Field("angularYMotion", &ConfigurableJoint::angularYMotion);
  t.Field("angularZMotion", &ConfigurableJoint::angularZMotion);
  t.Field("linearLimit", &ConfigurableJoint::linearLimit);
  t.Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit);
  t.Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit);
  t.Field("angularYLimit", &ConfigurableJoint::angularYLimit);
  t.Field("angularZLimit", &ConfigurableJoint::angularZLimit);
}

}  // namespace wisp
