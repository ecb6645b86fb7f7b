// Joints into the world: each is one six-axis Bullet constraint between the connected body (or
// the world) and the joint's own body, with per-axis locks, limits, a spring and a motor.
#include <glm/gtc/constants.hpp>

#include "platform/physics/bullet_math.h"
#include "platform/physics/world.h"
#include "platform/scene/object.h"

namespace wisp::physics_detail {

namespace {

constexpr int kHingeAxis = 3;     // angular x of the joint frame
constexpr float kStopErp = 0.8f;  // share of a joint's error corrected per step
// Solver passes for joints (the world uses 10): a light body on a long lever needs more to stop
// hard at a limit.
constexpr int kJointIterations = 40;

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// A frame whose x is `axis` and whose y is as close to `secondary` as it can be.
btMatrix3x3 JointBasis(Vec3 x, Vec3 y) {
  x = glm::length(x) < 1e-6f ? kRight : glm::normalize(x);
  y -= x * glm::dot(x, y);
  if (glm::length(y) < 1e-6f) y = glm::cross(std::abs(x.y) < 0.9f ? kUp : kRight, x);
  y = glm::normalize(y);
  const Vec3 z = glm::cross(x, y);
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

void World::SyncJoint(JointRecord& j) {
  Joint& comp = *j.component;
  if (comp.broken_) {
    DestroyConstraint(j);
    return;
  }
  Rigidbody* ownRb = comp.GetComponent<Rigidbody>();
  BodyRecord* owner = ownRb ? RecordOf(*ownRb) : nullptr;
  Rigidbody* connRb = comp.connectedBody.get();
  // A connected body that was destroyed takes the joint with it until code connects another.
  if (!connRb && j.hasFrames && j.frameKey.connected != 0 && !j.framedConnected) {
    DestroyConstraint(j);
    return;
  }
  BodyRecord* conn = connRb ? RecordOf(*connRb) : nullptr;
  const bool ready = owner && owner->inWorld && (!connRb || (conn && conn->inWorld)) && conn != owner;
  if (!ready) {
    DestroyConstraint(j);
    return;
  }
  JointFrameKey key;
  key.owner = owner->id;
  key.connected = conn ? conn->id : 0;
  key.anchor = comp.anchor;
  key.axis = comp.axis;
  key.secondary = comp.secondaryAxisLocal();
  key.autoConfigure = comp.autoConfigureConnectedAnchor;
  key.connectedAnchor = key.autoConfigure ? Vec3(0) : comp.connectedAnchor;
  if (!j.hasFrames || !(key == j.frameKey)) {
    DestroyConstraint(j);
    TakeFrames(j, *owner, conn, key);
  }
  if (!j.constraint || j.ownerGeneration != owner->generation ||
      (conn && j.connectedGeneration != conn->generation) || j.builtCollision != comp.enableCollision)
    BuildConstraint(j, *owner, conn);
  const JointAxes axes = comp.axes();
  if (!(axes == j.builtAxes)) ApplyAxes(j, axes);
}

void World::TakeFrames(JointRecord& j, BodyRecord& owner, BodyRecord* connected, const JointFrameKey& key) {
  Joint& comp = *j.component;
  const Transform& ot = owner.component->transform();
  const Vec3 anchor = ot.TransformPoint(comp.anchor);
  const btMatrix3x3 basis =
      JointBasis(ot.TransformDirection(comp.axis), ot.TransformDirection(comp.secondaryAxisLocal()));
  Vec3 connectedAnchor;
  if (comp.autoConfigureConnectedAnchor) {
    connectedAnchor = anchor;
    comp.connectedAnchor = connected ? connected->component->transform().InverseTransformPoint(anchor) : anchor;
  } else {
    connectedAnchor = connected ? connected->component->transform().TransformPoint(comp.connectedAnchor)
                                : comp.connectedAnchor;
  }
  j.ownerFrame = PivotPose(ot).inverse() * btTransform(basis, ToBt(anchor));
  const btTransform connectedWorld(basis, ToBt(connectedAnchor));
  j.connectedFrame =
      connected ? PivotPose(connected->component->transform()).inverse() * connectedWorld : connectedWorld;
  j.framedConnected = connected ? connected->component : nullptr;
  j.frameKey = key;
  j.hasFrames = true;
}

void World::BuildConstraint(JointRecord& j, BodyRecord& owner, BodyRecord* connected) {
  DestroyConstraint(j);
  const btTransform frameB = owner.pivotToBody.inverse() * j.ownerFrame;
  if (connected) {
    const btTransform frameA = connected->pivotToBody.inverse() * j.connectedFrame;
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*connected->body, *owner.body, frameA, frameB);
  } else {
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*owner.body, frameB);
    j.constraint->setFrames(j.connectedFrame, frameB);
  }
  // Locked and limited axes pull back hard: the default softness lets a swinging weight stretch
  // its joint by centimetres.
  for (int axis = 0; axis < 6; ++axis) j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, axis);
  j.constraint->setOverrideNumSolverIterations(kJointIterations);
  j.feedback = btJointFeedback();
  j.constraint->setJointFeedback(&j.feedback);
  j.constraint->enableFeedback(true);
  const bool collide = j.component->enableCollision;
  world_->addConstraint(j.constraint.get(), !collide);
  j.owner = &owner;
  j.connected = connected;
  owner.joints.push_back(&j);
  if (connected) connected->joints.push_back(&j);
  j.ownerGeneration = owner.generation;
  j.connectedGeneration = connected ? connected->generation : 0;
  j.builtCollision = collide;
  ApplyAxes(j, j.component->axes());
}

void World::ApplyAxes(JointRecord& j, const JointAxes& axes) {
  j.builtAxes = axes;
  if (!j.constraint) return;
  // Bullet measures this constraint's angles the other way round (a turn of B about +x reads
  // negative): angular limits, targets and speeds are mirrored into its convention.
  btGeneric6DofSpring2Constraint& c = *j.constraint;
  const float toRadians = glm::pi<float>() / 180.0f;
  for (int i = 0; i < 6; ++i) {
    const bool angular = i >= 3;
    const float lower = axes.lower[i] * (angular ? toRadians : 1.0f);
    const float upper = axes.upper[i] * (angular ? toRadians : 1.0f);
    switch (axes.motion[i]) {
      case JointAxes::Motion::Locked: c.setLimit(i, 0, 0); break;
      case JointAxes::Motion::Limited:
        if (angular) c.setLimitReversed(i, lower, upper);
        else c.setLimit(i, lower, upper);
        break;
      case JointAxes::Motion::Free: c.setLimit(i, 1, -1); break;  // lower above upper: no limit
    }
  }
  c.enableSpring(kHingeAxis, axes.spring);
  if (axes.spring) {
    c.setStiffness(kHingeAxis, axes.stiffness);
    c.setDamping(kHingeAxis, axes.damping);
    c.setEquilibriumPoint(kHingeAxis, -axes.springTarget * toRadians);
  }
  c.enableMotor(kHingeAxis, axes.motor);
  if (axes.motor) {
    c.setTargetVelocity(kHingeAxis, -axes.motorVelocity * toRadians);
    c.setMaxMotorForce(kHingeAxis, axes.motorForce);
  }
  if (j.owner && j.owner->body) {
    j.owner->body->activate(true);
    ListForStep(*j.owner);
  }
}

void World::DestroyConstraint(JointRecord& j) {
  if (!j.constraint) return;
  world_->removeConstraint(j.constraint.get());
  if (j.owner) EraseValue(j.owner->joints, &j);
  if (j.connected) EraseValue(j.connected->joints, &j);
  j.constraint.reset();
  j.owner = j.connected = nullptr;
  j.lastForce = j.lastTorque = Vec3(0);
}

void World::CheckJointBreaks() {
  for (auto& rec : joints_) {
    JointRecord& j = *rec;
    if (!j.constraint) continue;
    // The force on the joint's own body, and the torque of its angular rows alone (the linear
    // rows' lever about the centre of mass taken out).
    const Vec3 force = ToVec3(j.feedback.m_appliedForceBodyB);
    const Vec3 lever = ToVec3(j.constraint->getCalculatedTransformB().getOrigin() -
                              j.owner->body->getCenterOfMassPosition());
    const Vec3 torque = ToVec3(j.feedback.m_appliedTorqueBodyB) - glm::cross(lever, force);
    j.lastForce = force;
    j.lastTorque = torque;
    Joint& comp = *j.component;
    const float f = glm::length(force);
    if (f > comp.breakForce || glm::length(torque) > comp.breakTorque) {
      comp.broken_ = true;
      DestroyConstraint(j);
      Report r;
      r.kind = Report::Kind::JointBreak;
      r.joint = &comp;
      r.breakForce = f;
      reports_.push_back(std::move(r));
    }
  }
}

}  // namespace wisp::physics_detail
