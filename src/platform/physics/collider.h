// Colliders: the shapes bodies touch with and triggers sense with. A collider with no rigid body
// on its own object or an ancestor is static; one under a body becomes part of that body. Sizes
// are in the object's local units and follow the transform's lossy scale. A trigger collider
// reports enter, stay and exit and never pushes; a trigger pair needs a rigid body on at least one
// side. Fields are set through their setters, which tell the physics world what changed; it
// takes the change in at its next sync.
#pragma once

#include <utility>
#include <vector>

#include "platform/math/types.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
struct ColliderFields;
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
  ~Collider() override;

  // A trigger reports enter, stay and exit and never pushes.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The shape's offset from the object's origin, in local units.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);

  // The world box around the shape as placed now (also while disabled).
  Bounds bounds() const;
  // The body this collider belongs to: the nearest enabled Rigidbody on its object or an
  // ancestor; null when static.
  Rigidbody* attachedRigidbody() const;

  virtual physics_detail::ShapeDesc shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The physics world takes in a changed field at its next sync.
  void FieldChanged();
  template <class T, class V>
  void Change(T& field, V&& value) {
    field = std::forward<V>(value);
    FieldChanged();
  }

 private:
  friend class physics_detail::World;
  friend struct physics_detail::ColliderFields;
  bool isTrigger_ = false;
  Vec3 center_{0};
  physics_detail::ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  // Full size along local x, y, z.
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);
  physics_detail::ShapeDesc shape() const override;

 private:
  friend struct physics_detail::ColliderFields;
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  // Scaled by the largest axis of the lossy scale.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  physics_detail::ShapeDesc shape() const override;

 private:
  friend struct physics_detail::ColliderFields;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, including both caps.
  float height() const { return height_; }
  void SetHeight(float height);
  // The long axis: 0 = x, 1 = y, 2 = z.
  int direction() const { return direction_; }
  void SetDirection(int axis);
  physics_detail::ShapeDesc shape() const override;

 private:
  friend struct physics_detail::ColliderFields;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// A convex hull: of `points` when there are any, else of the unit `primitive`.
class MeshCollider : public Collider {
 public:
  // Local units.
  const std::vector<Vec3>& points() const { return points_; }
  void SetPoints(std::vector<Vec3> points);
  MeshPrimitive primitive() const { return primitive_; }
  void SetPrimitive(MeshPrimitive primitive);
  physics_detail::ShapeDesc shape() const override;

 private:
  friend struct physics_detail::ColliderFields;
  std::vector<Vec3> points_;
  MeshPrimitive primitive_ = MeshPrimitive::Cube;
};

}  // namespace wisp
