/*
 * Keeps a body's settings and queues what code asks of it until the physics world steps. Setters
 * that go through Change store the field and mark the body's record, so the world takes the value
 * in at a later sync. Forces, velocities, moves and sleep requests gather in pending_, and the
 * world is told of them through NotePending. World::Register and Unregister, called on enable and
 * disable, set and clear record_, so a null record_ means the body is not in the world.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

using physics_detail::ToVec3;
using physics_detail::World;

namespace {
// Null in two cases: no record, or a record whose Bullet body is not built yet, since Register
// makes the record without one.
const btRigidBody* BulletBody(const physics_detail::BodyRecord* rec) { return rec ? rec->body.get() : nullptr; }
}  // namespace

Rigidbody::~Rigidbody() {
  // Covers a component destroyed while still registered; its record would otherwise keep pointing
  // at it.
  if (record_) World::Get().Unregister(*this);
}

void Rigidbody::OnEnable() { World::Get().Register(*this); }

void Rigidbody::OnDisable() {
  World::Get().Unregister(*this);
  // Drops what was queued before disabling. Requests made while disabled do survive: pending()
  // stores them without a record, and Register notes them.
  pending_ = Pending{};
}

void Rigidbody::FieldChanged() {
  if (record_) World::Get().MarkChanged(*record_);
}

void Rigidbody::SetMass(float kg) { Change(mass_, kg); }

void Rigidbody::SetDrag(float drag) { Change(drag_, drag); }

void Rigidbody::SetAngularDrag(float drag) { Change(angularDrag_, drag); }

void Rigidbody::SetUseGravity(bool use) { Change(useGravity_, use); }

void Rigidbody::SetIsKinematic(bool kinematic) { Change(isKinematic_, kinematic); }

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) { Change(constraints_, constraints); }

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) { Change(collisionDetectionMode_, mode); }

// Read where the speed limit is applied, before each step: kept on the record at once.
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = radiansPerSecond;
  // Bypasses MarkChanged, as no sync is needed. Without a record the field alone is enough,
  // because Register copies it into maxTurn.
  if (record_) record_->maxTurn = radiansPerSecond;
}

Rigidbody::Pending& Rigidbody::pending() {
  // Tested before any is set, so the record is noted once per batch, however many requests follow.
  if (!pending_.any && record_) World::Get().NotePending(*record_);
  pending_.any = true;
  return pending_;
}

Vec3 Rigidbody::velocity() const {
  // A queued velocity wins, so a read straight after SetVelocity returns the value set. Queued
  // forces and velocity changes are not counted in.
  if (pending_.velocity) return *pending_.velocity;
  const btRigidBody* body = BulletBody(record_);
  return body ? ToVec3(body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& v) { pending().velocity = v; }

Vec3 Rigidbody::angularVelocity() const {
  if (pending_.angularVelocity) return *pending_.angularVelocity;
  const btRigidBody* body = BulletBody(record_);
  return body ? ToVec3(body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) { pending().angularVelocity = w; }

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  // Turning adds w × r to the linear velocity: at 2 rad/s about y, a point 3 m along x from the
  // centre gains 6 m/s along -z.
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  Pending& p = pending();
  switch (mode) {
    case ForceMode::Force: p.force += force; break;
    // Stored as a force using the mass at the time of the call: 3 m/s² on 2 kg queues 6 N. The
    // floor keeps a zero or negative mass from cancelling or reversing the push.
    case ForceMode::Acceleration: p.force += force * std::max(mass_, 1e-6f); break;
    case ForceMode::Impulse: p.linearImpulse += force; break;
    case ForceMode::VelocityChange: p.velocityChange += force; break;
  }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  // Turned to world axes with the transform as it is now, not as it will be at the step.
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  Pending& p = pending();
  switch (mode) {
    case ForceMode::Force: p.torque += torque; break;
    // Needs no inertia: the acceleration becomes the speed gained in one fixed step, so 10 rad/s²
    // over 0.02 s adds 0.2 rad/s.
    case ForceMode::Acceleration: p.angularVelocityChange += torque * Time::fixedDeltaTime(); break;
    case ForceMode::Impulse: p.angularImpulse += torque; break;
    case ForceMode::VelocityChange: p.angularVelocityChange += torque; break;
  }
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  // The torque needs a force in newtons: the mass-free modes become their mass-ful twins.
  Vec3 f = force;
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // A velocity change of 3 m/s on 2 kg becomes an impulse of 6 N·s. Switching the mode as well
    // keeps AddForce from applying the mass again and AddTorque from taking f × arm as a turning
    // rate.
    f *= std::max(mass_, 1e-6f);
    mode = mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse;
  }
  AddForce(f, mode);
  AddTorque(glm::cross(worldPoint - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vec3 com = worldCenterOfMass();
  const float distance = glm::length(com - position);
  // Range and fall-off use the true distance; upwardsModifier bends only the direction.
  if (radius > 0 && distance > radius) return;
  const Vec3 away = com - (position - kUp * upwardsModifier);
  const float len = glm::length(away);
  // With the centre of mass on the apparent centre there is no direction to normalize, so the push
  // goes straight up.
  const Vec3 dir = len > 1e-6f ? away / len : kUp;
  // At 4 m of a 10 m radius the push keeps 0.6 of its strength. The early return above keeps this
  // from going negative.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  AddForce(dir * force * falloff, mode);
}

// A second call before the step replaces the first, where forces add up.
void Rigidbody::MovePosition(const Vec3& worldPosition) { pending().movePosition = worldPosition; }
void Rigidbody::MoveRotation(const Quat& worldRotation) { pending().moveRotation = glm::normalize(worldRotation); }

Vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(const Vec3& worldPosition) { transform().SetPosition(worldPosition); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(const Quat& worldRotation) { transform().SetRotation(worldRotation); }

void Rigidbody::Sleep() {
  Pending& p = pending();
  p.sleep = true;
  // Sleep and WakeUp clear each other's flag, so the later call wins.
  p.wake = false;
}

void Rigidbody::WakeUp() {
  Pending& p = pending();
  p.wake = true;
  p.sleep = false;
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = BulletBody(record_);
  // A body pointer implies a record, so record_ can be read here. A queued Sleep does not show
  // until it has been applied.
  return body && record_->inWorld && !record_->kinematic && !body->isActive();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (!record_) return transform().position();
  // Starts from the object's current transform, not Bullet's pose, so a move not yet synced
  // already counts.
  const btTransform com = physics_detail::PivotPose(transform()) * record_->pivotToBody;
  return ToVec3(com.getOrigin());
}

namespace physics_detail {
// The fields as the registration block names them.
struct RigidbodyFields {
  // The members are private; Rigidbody befriends this struct so that the registration block can
  // name them through it.
  static constexpr auto mass = &Rigidbody::mass_;
  static constexpr auto drag = &Rigidbody::drag_;
  static constexpr auto angularDrag = &Rigidbody::angularDrag_;
  static constexpr auto useGravity = &Rigidbody::useGravity_;
  static constexpr auto isKinematic = &Rigidbody::isKinematic_;
  static constexpr auto constraints = &Rigidbody::constraints_;
  static constexpr auto collisionDetectionMode = &Rigidbody::collisionDetectionMode_;
  static constexpr auto maxAngularVelocity = &Rigidbody::maxAngularVelocity_;
};
}  // namespace physics_detail

using physics_detail::RigidbodyFields;

WISP_COMPONENT(Rigidbody, Component) {
  // Each field is registered with its setter, because a bare write would leave the record
  // unmarked, or maxTurn out of date.
  t.PropertyBySetter("mass", RigidbodyFields::mass, &Rigidbody::SetMass);
  t.PropertyBySetter("drag", RigidbodyFields::drag, &Rigidbody::SetDrag);
  t.FieldBySetter("angularDrag", RigidbodyFields::angularDrag, &Rigidbody::SetAngularDrag);
  t.PropertyBySetter("useGravity", RigidbodyFields::useGravity, &Rigidbody::SetUseGravity);
  t.PropertyBySetter("isKinematic", RigidbodyFields::isKinematic, &Rigidbody::SetIsKinematic);
  t.FieldBySetter("constraints", RigidbodyFields::constraints, &Rigidbody::SetConstraints);
  t.FieldBySetter("collisionDetectionMode", RigidbodyFields::collisionDetectionMode,
                  &Rigidbody::SetCollisionDetectionMode);
  t.FieldBySetter("maxAngularVelocity", RigidbodyFields::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity);
  t.Method("WakeUp", &Rigidbody::WakeUp);
  t.Method("Sleep", &Rigidbody::Sleep);
}

}  // namespace wisp
