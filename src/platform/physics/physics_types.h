// The plain values of the physics layer: force modes, body constraints, detection modes, query
// options, axis-aligned boxes, ray hits and contact records. Units: metres, seconds, kilograms,
// newtons; angles in degrees unless a name says radians.
#pragma once

#include <limits>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/types.h"
#include "platform/scene/object.h"  // before codec.h, which reads object references
#include "platform/reflect/codec.h"

namespace wisp {

class Collider;
class Object;
class Rigidbody;

// How AddForce and AddTorque act on a body during the next physics step.
enum class ForceMode {
  Force = 0,           // newtons over the step: Δv = F / m × dt
  Impulse = 1,         // newton-seconds at once: Δv = J / m
  VelocityChange = 2,  // metres per second at once, mass ignored
  Acceleration = 5,    // metres per second² over the step, mass ignored
};

// Axes a body may not move or turn along, world axes; combine with |.
enum class RigidbodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Discrete tests poses once per step; the continuous modes sweep fast bodies so they cannot pass
// through thin colliders (all three use the same swept test).
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// A unit primitive whose convex hull a MeshCollider uses when it has no points of its own:
// Cube 1×1×1, Sphere diameter 1, Capsule radius 0.5 height 2 (Y), Cylinder radius 0.5 height 2
// (Y), Plane 10×10 in XZ, Quad 1×1 in XY; all centred on the origin.
enum class MeshPrimitive { Cube = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };

template <>
struct EnumNames<ForceMode> {
  static constexpr const char* kTypeName = "ForceMode";
  static constexpr EnumName kNames[] = {
      {"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}};
};
template <>
struct EnumNames<CollisionDetectionMode> {
  static constexpr const char* kTypeName = "CollisionDetectionMode";
  static constexpr EnumName kNames[] = {
      {"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}};
};
template <>
struct EnumNames<QueryTriggerInteraction> {
  static constexpr const char* kTypeName = "QueryTriggerInteraction";
  static constexpr EnumName kNames[] = {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}};
};
template <>
struct EnumNames<MeshPrimitive> {
  static constexpr const char* kTypeName = "MeshPrimitive";
  static constexpr EnumName kNames[] = {{"Cube", 0},     {"Sphere", 1}, {"Capsule", 2},
                                        {"Cylinder", 3}, {"Plane", 4},  {"Quad", 5}};
};
template <>
struct EnumNames<RigidbodyConstraints> {
  static constexpr const char* kTypeName = "RigidbodyConstraints";
  static constexpr EnumName kNames[] = {
      {"None", 0},           {"FreezePositionX", 2}, {"FreezePositionY", 4}, {"FreezePositionZ", 8},
      {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64}, {"FreezePosition", 14},
      {"FreezeRotation", 112}, {"FreezeAll", 126}};
};

// Constraints are flags: content writes a number, one name, names joined by '|' or a list of names
// ("FreezePositionY|FreezeRotation", ["FreezePositionY", "FreezeRotation"]).
template <>
struct Codec<RigidbodyConstraints> {
  static const char* TypeName() { return "RigidbodyConstraints"; }
  static void Read(const Json& v, RigidbodyConstraints& out, ReadContext& ctx);
  static Json Write(RigidbodyConstraints c);
  static Json Schema();
};

// What a ray or sphere cast hit. The references read as empty once their targets are destroyed.
struct RaycastHit {
  Vec3 point{0};      // world position of the hit
  Vec3 normal{0};     // surface normal at the hit, world space, unit length
  float distance = 0; // metres from the cast's origin along its direction
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the collider's attached body; empty for static colliders
};

// One point of a contact, seen from the receiving collider.
struct ContactPoint {
  Vec3 point{0};         // world position
  Vec3 normal{0};        // unit, pointing from the other collider towards this one
  float separation = 0;  // metres; negative while the two overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// A contact between two non-trigger colliders, as reported to one of them.
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's attached body, empty when it is static
  Ref<Object> gameObject;    // the other collider's object
  // The other body's velocity relative to this one, m/s, as the step that made the contact began
  // (a ball falling at 5 m/s onto the floor reads (0, 5, 0) in its own record).
  Vec3 relativeVelocity{0};
  Vec3 impulse{0};  // N·s the step's solver applied to this side; zero in exit records
  std::vector<ContactPoint> contacts;  // empty in exit records

  int contactCount() const { return static_cast<int>(contacts.size()); }
};


}  // namespace wisp
