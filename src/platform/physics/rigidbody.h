// A rigid body: the object it sits on (with every collider on it and on its children that has no
// body of its own) moves under gravity, forces and contacts, or, when kinematic, only where code
// puts it, pushing dynamic bodies out of its way. Field changes take effect at the next physics
// step; forces, velocity changes and moves are applied in that step.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/math/types.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace wisp {

namespace physics_detail {
struct BodyRecord;
struct RigidbodyFields;
class World;
}  // namespace physics_detail

class Rigidbody : public Component {
 public:
  // Authored fields, set through their setters (they take effect at the next step).
  float mass() const { return mass_; }  // kg; kinematic bodies ignore it
  void SetMass(float kg);
  float drag() const { return drag_; }  // 1/s: each step speed is divided by (1 + drag × dt)
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }  // 1/s, the same for turning
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Moved only by code (transform, MovePosition, MoveRotation).
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  // rad/s; faster turning is clamped each step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  ~Rigidbody() override;

  // Linear velocity, m/s, world space; a value set here is what the next step starts from.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  // Angular velocity, rad/s, world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  // The velocity of a world point carried by the body, m/s.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // Forces act on the centre of mass during the next step (see ForceMode for units).
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  // Torque in N·m (Force), N·m·s (Impulse), rad/s² (Acceleration) or rad/s (VelocityChange).
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  // A force at a world point: the force on the centre of mass plus the torque it makes.
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // A push away from `position` that falls off linearly to nothing at `radius` metres (radius 0:
  // no fall-off); `upwardsModifier` lowers the apparent centre by that many metres, so the push
  // also lifts.
  void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Moves in the next step: a kinematic body travels there (pushing what is in its way), a dynamic
  // one is placed there with its velocity kept.
  void MovePosition(const Vec3& worldPosition);
  void MoveRotation(const Quat& worldRotation);

  // The object's world placement (setting it places the body at once, like its transform).
  Vec3 position() const;
  void SetPosition(const Vec3& worldPosition);
  Quat rotation() const;
  void SetRotation(const Quat& worldRotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // World position of the centre of mass (the volume-weighted centre of its colliders).
  Vec3 worldCenterOfMass() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::World;
  struct Pending {
    Vec3 force{0};            // N
    Vec3 linearImpulse{0};    // N·s
    Vec3 velocityChange{0};   // m/s
    Vec3 torque{0};           // N·m
    Vec3 angularImpulse{0};   // N·m·s
    Vec3 angularVelocityChange{0};  // rad/s
    std::optional<Vec3> velocity;
    std::optional<Vec3> angularVelocity;
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    bool sleep = false;
    bool wake = false;
    bool any = false;
  };
  Pending& pending();

  friend struct physics_detail::RigidbodyFields;
  // The physics world takes in a changed field at its next sync.
  void FieldChanged();
  template <class T, class V>
  void Change(T& field, V&& value) {
    field = std::forward<V>(value);
    FieldChanged();
  }

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  float maxAngularVelocity_ = 7;
  physics_detail::BodyRecord* record_ = nullptr;
  Pending pending_;
};

}  // namespace wisp
