// Colliders: the shapes bodies touch with and triggers sense with. A collider with no rigid body
// on its own object or an ancestor is static; one under a body becomes part of that body. Sizes
// are in the object's local units and follow the transform's lossy scale. A trigger collider
// reports enter, stay and exit and never pushes; a trigger pair needs a rigid body on at least one
// side.
#pragma once

#include <vector>

#include "platform/math/types.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
class World;

// What a collider's shape is, in local units before scaling.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Hull };
  Kind kind = Kind::Box;
  Vec3 size{1};        // Box: full size
  float radius = 0.5f; // Sphere, Capsule
  float height = 2;    // Capsule: end to end
  int direction = 1;   // Capsule: axis 0 = x, 1 = y, 2 = z
  const std::vector<Vec3>* points = nullptr;  // Hull: authored points, or null for `primitive`
  MeshPrimitive primitive = MeshPrimitive::Cube;
};
}  // namespace physics_detail

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0};  // local offset of the shape from the object's origin

  ~Collider() override;

  // The world box around the shape as placed now (also while disabled).
  Bounds bounds() const;
  // The body this collider belongs to: the nearest enabled Rigidbody on its object or an
  // ancestor; null when static.
  Rigidbody* attachedRigidbody() const;

  virtual physics_detail::ShapeDesc shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::World;
  physics_detail::ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1};  // full size along local x, y, z
  physics_detail::ShapeDesc shape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the largest axis of the lossy scale
  physics_detail::ShapeDesc shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;   // end to end, including both caps
  int direction = 1;  // the long axis: 0 = x, 1 = y, 2 = z
  physics_detail::ShapeDesc shape() const override;
};

// A convex hull: of `points` when there are any, else of the unit `primitive`.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> points;  // local units
  MeshPrimitive primitive = MeshPrimitive::Cube;
  physics_detail::ShapeDesc shape() const override;
};

}  // namespace wisp
