// Joints tie the rigid body on their object to `connectedBody`, or to a fixed point of the world
// when that is empty. Anchors are local points of each object (scaled like its transform); the
// joint's rest pose is the relative placement of the two bodies when it is first built. A joint
// whose force or torque passes its break limit is removed at the end of the step: OnJointBreak
// goes to the components of its object, then the joint component is destroyed. Destroying either
// body removes the joint; so does destroying the joint component.
#pragma once

#include "platform/math/types.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

namespace physics_detail {
struct JointRecord;
class World;

// How each of the joint's six axes may move (linear x, y, z then angular x, y, z of the joint
// frame, whose x is `axis`).
struct JointAxes {
  enum class Motion { Locked, Limited, Free };
  Motion motion[6] = {};
  float lower[6] = {};  // metres or degrees, used when Limited
  float upper[6] = {};
  bool spring = false;  // on angular x
  float stiffness = 0, damping = 0, springTarget = 0;
  bool motor = false;   // on angular x
  float motorVelocity = 0, motorForce = 0;
  friend bool operator==(const JointAxes&, const JointAxes&) = default;
};
}  // namespace physics_detail

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;  // degrees
};

struct JointSpring {
  float spring = 0;          // N·m per radian away from the target
  float damper = 0;          // N·m per radian per second
  float targetPosition = 0;  // degrees
};

struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;           // the most torque it may use, N·m
};

struct SoftJointLimit {
  float limit = 0;  // metres for linear limits, degrees for angular ones
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
template <>
struct EnumNames<ConfigurableJointMotion> {
  static constexpr const char* kTypeName = "ConfigurableJointMotion";
  static constexpr EnumName kNames[] = {{"Locked", 0}, {"Limited", 1}, {"Free", 2}};
};

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;  // empty: the joint holds to the world
  Vec3 anchor{0};                // local point of this object
  Vec3 axis{1, 0, 0};            // local direction of the joint's main axis
  // When set, `connectedAnchor` is worked out (and written here) so that the two anchors meet
  // where the joint is first built.
  bool autoConfigureConnectedAnchor = true;
  Vec3 connectedAnchor{0};  // local point of the connected object, or a world point without one
  float breakForce = kInfinity;   // N
  float breakTorque = kInfinity;  // N·m
  bool enableCollision = false;   // whether the two bodies still collide with each other

  ~Joint() override;

  void SetConnectedBody(Rigidbody* body) { connectedBody = body; }
  // Force and torque the joint applied to its own body in the last step (N, N·m).
  Vec3 currentForce() const;
  Vec3 currentTorque() const;

  virtual physics_detail::JointAxes axes() const = 0;
  // The local direction of the joint frame's y (perpendicular to `axis`).
  virtual Vec3 secondaryAxisLocal() const { return {0, 1, 0}; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::World;
  physics_detail::JointRecord* record_ = nullptr;
  bool broken_ = false;
};

// Turns about `axis` only.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  JointLimits limits;
  bool useSpring = false;
  JointSpring spring;
  bool useMotor = false;
  JointMotor motor;

  // The turn about the axis from the rest pose, degrees.
  float angle() const;
  physics_detail::JointAxes axes() const override;
};

// Holds the two bodies in their relative placement.
class FixedJoint : public Joint {
 public:
  physics_detail::JointAxes axes() const override;
};

// Each axis of the joint frame locked, limited or free. Linear limits share `linearLimit`; the
// angular x limit runs from `lowAngularXLimit` to `highAngularXLimit`, y and z are symmetric.
class ConfigurableJoint : public Joint {
 public:
  Vec3 secondaryAxis{0, 1, 0};  // local; the joint frame's y
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
  SoftJointLimit lowAngularXLimit;
  SoftJointLimit highAngularXLimit;
  SoftJointLimit angularYLimit;
  SoftJointLimit angularZLimit;

  physics_detail::JointAxes axes() const override;
  Vec3 secondaryAxisLocal() const override { return secondaryAxis; }
};

}  // namespace wisp
