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

Collider::~Collider() {
  if (record_) World::Get().Unregister(*this);
}

void Collider::OnEnable() { World::Get().Register(*this); }
void Collider::OnDisable() { World::Get().Unregister(*this); }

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
  const Vec3 scale = glm::abs(t.lossyScale());
  const glm::mat3 turn = glm::mat3_cast(t.rotation());
  const glm::mat3 reach(glm::abs(turn[0]), glm::abs(turn[1]), glm::abs(turn[2]));
  Bounds b;
  b.center = t.TransformPoint(center);
  switch (s.kind) {
    case ShapeDesc::Kind::Box: b.extents = reach * (glm::abs(s.size) * scale * 0.5f); break;
    case ShapeDesc::Kind::Sphere: b.extents = Vec3(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z})); break;
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      const float r = std::abs(s.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float half = std::max(std::abs(s.height) * scale[axis] * 0.5f - r, 0.0f);
      b.extents = glm::abs(turn[axis]) * half + Vec3(r);
      break;
    }
    case ShapeDesc::Kind::Hull: {
      Vec3 lo(1e30f), hi(-1e30f);
      for (const Vec3& p : physics_detail::HullPoints(s)) {
        const Vec3 w = t.TransformPoint(p + center);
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
  s.size = size;
  return s;
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Sphere;
  s.radius = radius;
  return s;
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Hull;
  s.points = points.empty() ? nullptr : &points;
  s.primitive = primitive;
  return s;
}

WISP_COMPONENT(Collider, Component) {
  t.Property("isTrigger", &Collider::isTrigger);
  t.Field("center", &Collider::center);
}

WISP_COMPONENT(BoxCollider, Collider) { t.Field("size", &BoxCollider::size); }

WISP_COMPONENT(SphereCollider, Collider) {
  t.Property("radius", &SphereCollider::radius);
}

WISP_COMPONENT(CapsuleCollider, Collider) {
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
}

WISP_COMPONENT(MeshCollider, Collider) {
  t.Field("points", &MeshCollider::points);
  t.Field("primitive", &MeshCollider::primitive);
}

}  // namespace wisp
