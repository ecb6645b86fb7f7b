/*
 * Stores collider fields, describes shapes and registers the component types for reflection. A
 * setter writes its field and then marks the collider's record, through which the world takes the
 * change in later. Each shape() packs its class's fields into one unscaled descriptor, which
 * bounds() and the world's sync both read. Enabling and disabling register and unregister the
 * collider with the world.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/physics/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

using physics_detail::ShapeDesc;
using physics_detail::World;

// The derived part is already gone here, so nothing Unregister reaches may call the pure virtual
// shape().
Collider::~Collider() {
  if (record_) World::Get().Unregister(*this);
}

void Collider::OnEnable() { World::Get().Register(*this); }
void Collider::OnDisable() { World::Get().Unregister(*this); }

// Without a record there is nothing to mark, and the value just stays in its field. Setting an
// equal value marks the record too; the sync compares shapes before it rebuilds one.
void Collider::FieldChanged() {
  if (record_) World::Get().MarkChanged(*record_);
}

void Collider::SetIsTrigger(bool trigger) { Change(isTrigger_, trigger); }

void Collider::SetCenter(const Vec3& center) { Change(center_, center); }

void BoxCollider::SetSize(const Vec3& size) { Change(size_, size); }

void SphereCollider::SetRadius(float radius) { Change(radius_, radius); }

void CapsuleCollider::SetRadius(float radius) { Change(radius_, radius); }

void CapsuleCollider::SetHeight(float height) { Change(height_, height); }

void CapsuleCollider::SetDirection(int axis) { Change(direction_, axis); }

void MeshCollider::SetPoints(std::vector<Vec3> points) { Change(points_, std::move(points)); }

void MeshCollider::SetPrimitive(MeshPrimitive primitive) { Change(primitive_, primitive); }

// Walks up from the collider's own object on every call, so a disabled body is passed over in
// favour of an enabled one further up.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        if (rb->enabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const ShapeDesc s = shape();
  // Mirrored axes count by their size, so extents do not turn negative.
  const Vec3 scale = glm::abs(t.lossyScale());
  const glm::mat3 turn = glm::mat3_cast(t.rotation());
  // Absolute rotation times half sizes gives the world box: half sizes (2, 1, 1) turned 90 degrees
  // about z reach (1, 2, 1).
  const glm::mat3 reach(glm::abs(turn[0]), glm::abs(turn[1]), glm::abs(turn[2]));
  Bounds b;
  b.center = t.TransformPoint(center_);
  switch (s.kind) {
    case ShapeDesc::Kind::Box: b.extents = reach * (glm::abs(s.size) * scale * 0.5f); break;
    case ShapeDesc::Kind::Sphere: b.extents = Vec3(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z})); break;
    case ShapeDesc::Kind::Capsule: {
      // Any int can be stored as the direction; clamping keeps the indexing of scale and turn in
      // range.
      const int axis = std::clamp(s.direction, 0, 2);
      const float r = std::abs(s.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      // Half the straight part between the caps: height 2 and radius 0.5 unscaled leave 0.5, so
      // the reach along the axis is 1. A height below twice the radius gives 0, a plain sphere.
      const float half = std::max(std::abs(s.height) * scale[axis] * 0.5f - r, 0.0f);
      b.extents = glm::abs(turn[axis]) * half + Vec3(r);
      break;
    }
    // Boxes the placed points themselves, so the centre set above is replaced: it need not be the
    // middle of the points.
    case ShapeDesc::Kind::Hull: {
      Vec3 lo(1e30f), hi(-1e30f);
      for (const Vec3& p : physics_detail::HullPoints(s)) {
        const Vec3 w = t.TransformPoint(p + center_);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      b.center = (lo + hi) * 0.5f;
      b.extents = (hi - lo) * 0.5f;
      break;
    }
  }
  return b;
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Box;
  s.size = size_;
  return s;
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Sphere;
  s.radius = radius_;
  return s;
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Hull;
  // Borrowed from this collider: the pointer must not outlive it, and SetPoints changes what it
  // shows. Null selects the primitive.
  s.points = points_.empty() ? nullptr : &points_;
  s.primitive = primitive_;
  return s;
}

namespace physics_detail {
// The fields as the registration blocks name them.
struct ColliderFields {
  static constexpr auto isTrigger = &Collider::isTrigger_;
  static constexpr auto center = &Collider::center_;
  static constexpr auto boxSize = &BoxCollider::size_;
  static constexpr auto sphereRadius = &SphereCollider::radius_;
  static constexpr auto capsuleRadius = &CapsuleCollider::radius_;
  static constexpr auto capsuleHeight = &CapsuleCollider::height_;
  static constexpr auto capsuleDirection = &CapsuleCollider::direction_;
  static constexpr auto meshPoints = &MeshCollider::points_;
  static constexpr auto meshPrimitive = &MeshCollider::primitive_;
};
}  // namespace physics_detail

using physics_detail::ColliderFields;

// Fields are registered along with their setters, because a bare write to the member would leave
// the record unmarked.
WISP_COMPONENT(Collider, Component) {
  t.PropertyBySetter("isTrigger", ColliderFields::isTrigger, &Collider::SetIsTrigger);
  t.FieldBySetter("center", ColliderFields::center, &Collider::SetCenter);
}

WISP_COMPONENT(BoxCollider, Collider) { t.FieldBySetter("size", ColliderFields::boxSize, &BoxCollider::SetSize); }

WISP_COMPONENT(SphereCollider, Collider) {
  t.PropertyBySetter("radius", ColliderFields::sphereRadius, &SphereCollider::SetRadius);
}

WISP_COMPONENT(CapsuleCollider, Collider) {
  t.FieldBySetter("radius", ColliderFields::capsuleRadius, &CapsuleCollider::SetRadius);
  t.FieldBySetter("height", ColliderFields::capsuleHeight, &CapsuleCollider::SetHeight);
  t.FieldBySetter("direction", ColliderFields::capsuleDirection, &CapsuleCollider::SetDirection);
}

WISP_COMPONENT(MeshCollider, Collider) {
  t.FieldBySetter("points", ColliderFields::meshPoints, &MeshCollider::SetPoints);
  t.FieldBySetter("primitive", ColliderFields::meshPrimitive, &MeshCollider::SetPrimitive);
}

}  // namespace wisp
