// Colliders into the world: which body each belongs to, its Bullet shape, and the own Bullet
// object of static solids and triggers.
#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/shapes.h"
#include "platform/physics/world.h"
#include "platform/scene/object.h"

namespace wisp::physics_detail {

namespace {

BodyRecord* FindBody(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
        if (BodyRecord* rec = World::RecordOf(*rb)) return rec;
  return nullptr;
}

bool SameShape(const ShapeDesc& d, const ColliderRecord& c) {
  const ShapeDesc& b = c.builtDesc;
  if (d.kind != b.kind) return false;
  switch (d.kind) {
    case ShapeDesc::Kind::Box: return d.size == b.size;
    case ShapeDesc::Kind::Sphere: return d.radius == b.radius;
    case ShapeDesc::Kind::Capsule: return d.radius == b.radius && d.height == b.height && d.direction == b.direction;
    case ShapeDesc::Kind::Hull: {
      const bool hasPoints = d.points && !d.points->empty();
      if (hasPoints != (b.points != nullptr)) return false;
      return hasPoints ? *d.points == c.builtPoints : d.primitive == b.primitive;
    }
  }
  return false;
}

bool Near(const btTransform& a, const btTransform& b) {
  constexpr btScalar kEps = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::abs(qa.dot(qb)) > 1 - kEps;
}

// Whether the transforms above the collider are those its body was found under, with no component
// added or removed anywhere since. Enabling or disabling a body marks the colliders below it, so a
// change of parents is all that is left to see.
bool SameAncestors(const ColliderRecord& c) {
  if (c.ancestorCount < 0 || c.ancestorsAt != Object::componentChanges()) return false;
  const Transform* p = c.transform->parent();
  for (int i = 0; i < c.ancestorCount; ++i, p = p->parent())
    if (p != c.ancestors[i]) return false;
  return p == nullptr;
}

void KeepAncestors(ColliderRecord& c) {
  c.ancestorsAt = Object::componentChanges();
  int n = 0;
  for (const Transform* p = c.transform->parent(); p; p = p->parent()) {
    if (n == ColliderRecord::kAncestorsKept) {
      c.ancestorCount = -1;
      return;
    }
    c.ancestors[n++] = p;
  }
  c.ancestorCount = n;
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return MakeTransform(t.TransformPoint(c.center()), t.rotation());
}

btTransform PivotPose(const Transform& t) { return MakeTransform(t.position(), t.rotation()); }

void SetShape(btCollisionObject& o, btCollisionShape* shape) {
  o.setCollisionShape(shape);
  const auto* c = static_cast<const ColliderRecord*>(shape->getUserPointer());
  o.setUserIndex3(c ? static_cast<int>(c->id) : 0);
}

void World::SyncCollider(ColliderRecord& c, bool moved) {
  const Transform& t = *c.transform;
  Collider& comp = *c.component;

  bool placementChanged = false;
  if (c.needsAttach || (moved && !SameAncestors(c))) {
    c.needsAttach = false;
    BodyRecord* body = FindBody(comp);
    KeepAncestors(c);
    if (body != c.body) {
      DetachCollider(c);
      c.body = body;
      if (body) colliderWatch_[c.slot].bodySlot = static_cast<uint32_t>(body->slot);
      placementChanged = true;
    }
  }

  const bool trigger = comp.isTrigger();
  if (trigger != c.builtTrigger) {
    ForgetPairsOf(c);  // a switch to or from trigger ends the collider's pairs
    placementChanged = true;
  }
  const ShapeDesc desc = comp.shape();
  const Vec3 scale = moved || c.needsShape ? glm::abs(t.lossyScale()) : c.builtScale;
  if (c.needsShape || scale != c.builtScale || !SameShape(desc, c)) {
    if (c.inCompound) ReleaseBodyShape(*c.body);
    BuildColliderShape(c, desc, scale);
    placementChanged = true;
  }
  const int layer = comp.gameObject().layer();
  const bool layerChanged = layer != c.layer;
  c.layer = layer;
  const bool centerChanged = comp.center() != c.builtCenter;
  const bool posed = moved || centerChanged;  // its pose may differ
  c.builtCenter = comp.center();

  const bool wantCompound = c.body && !trigger;
  if (c.body && (placementChanged || wantCompound != c.inCompound)) JoinBody(c, wantCompound);
  c.builtTrigger = trigger;

  if (c.inCompound) {
    if (layerChanged) NeedBodyFilter(*c.body);
    // A part on its body's own object moves only with the body (a change of scale rebuilds it).
    const bool offsetMayDiffer = centerChanged || (moved && c.transform != c.body->transform);
    if (offsetMayDiffer && !c.body->needsShape) {
      const btTransform local = PivotPose(*c.body->transform).inverse() * ColliderPose(comp);
      if (!Near(local, c.localToPivot)) NeedBodyShape(*c.body);
    }
    return;
  }
  if (placementChanged || layerChanged || !c.objectInWorld) {
    UpdateOwnObject(c, true);
  } else if (posed) {
    UpdateOwnObject(c, false);
  }
}

void World::JoinBody(ColliderRecord& c, bool asPart) {
  ++bodyChanges_;
  if (c.inCompound) {
    EraseValue(c.body->colliders, &c);
    ReleaseBodyShape(*c.body);
  } else {
    EraseValue(c.body->triggers, &c);
  }
  c.inCompound = asPart;
  if (asPart) {
    RemoveOwnObject(c);
    c.body->colliders.push_back(&c);
    NeedBodyShape(*c.body);
  } else {
    c.body->triggers.push_back(&c);
  }
}

void World::DetachCollider(ColliderRecord& c) {
  if (!c.body) return;
  ++bodyChanges_;
  if (c.inCompound) {
    EraseValue(c.body->colliders, &c);
    ReleaseBodyShape(*c.body);
  } else {
    EraseValue(c.body->triggers, &c);
  }
  c.inCompound = false;
  c.body = nullptr;
  colliderWatch_[c.slot].bodySlot = TransformWatch::kNoBody;
}

void World::BuildColliderShape(ColliderRecord& c, const ShapeDesc& desc, const Vec3& scale) {
  RemoveOwnObject(c);  // its object holds the old shape
  BuiltShape built = BuildShape(desc, scale, bulletShapes_);
  c.shape = std::move(built.shape);
  c.shape->setUserPointer(&c);
  c.reach = ShapeReach(*c.shape);
  c.volume = built.volume;
  c.builtDesc = desc;
  const bool hasPoints = desc.kind == ShapeDesc::Kind::Hull && desc.points && !desc.points->empty();
  c.builtPoints = hasPoints ? *desc.points : std::vector<Vec3>{};
  c.builtDesc.points = hasPoints ? &c.builtPoints : nullptr;
  c.builtScale = scale;
  c.needsShape = false;
}

void World::UpdateOwnObject(ColliderRecord& c, bool rebuilt) {
  const btTransform pose = ColliderPose(*c.component);
  c.offsetKnown = false;  // placed by code: its offset from its body is taken afresh
  // A trigger riding on a body senses in the next step even if its body sleeps; a static object
  // placed anew may overlap sleeping triggers, which all sense in the next step.
  if (c.body) {
    c.placedSinceStep = true;
    ListForStep(*c.body);
  } else {
    wakeRiders_ = true;
  }
  if (!rebuilt && c.object) {
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    // A trigger riding on a body senses in the coming step, which renews its bounds.
    if (c.objectInWorld && !(syncingForStep_ && c.body)) world_->updateSingleAabb(c.object.get());
    return;
  }
  RemoveOwnObject(c);
  if (!c.object) c.object = bulletObjects_.Make<btCollisionObject>();
  btCollisionObject& o = *c.object;
  SetShape(o, c.shape.get());
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  o.setFriction(0.6f);
  int flags = 0, cf = 0;
  if (c.builtTrigger) {
    flags |= kFlagTrigger;
    cf |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  if (c.body) {
    // A trigger riding on a body: moved by its transform, asleep while its body sleeps.
    flags |= kFlagHasBody;
    cf |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.forceActivationState(ACTIVE_TAG);
    o.setUserIndex2(static_cast<int>(c.body->id));
  } else {
    cf |= btCollisionObject::CF_STATIC_OBJECT;
    o.forceActivationState(ISLAND_SLEEPING);
    o.setUserIndex2(0);
  }
  o.setCollisionFlags(cf);
  o.setUserIndex(flags);
  const int group = 1 << c.layer;
  world_->addCollisionObject(&o, group, static_cast<int>(layerMasks_[c.layer]));
  BalanceBroadphase();
  c.objectInWorld = true;
}

void World::FollowBody(ColliderRecord& c, const btTransform& pivot) {
  // It rides at a fixed offset from its body's pivot until code places it; the offset is taken
  // from the transforms the first time.
  btTransform pose;
  if (c.offsetKnown) {
    pose = pivot * c.localToPivot;
  } else {
    pose = ColliderPose(*c.component);
    c.localToPivot = pivot.inverseTimes(pose);
    c.offsetKnown = true;
  }
  c.object->setWorldTransform(pose);
  c.object->setInterpolationWorldTransform(pose);
  c.placedSinceStep = true;
  // Bullet renews the bounds of awake objects before the next step and before a query; a trigger
  // whose body woke during the step still sleeps, so its bounds are renewed here.
  if (!c.object->isActive()) world_->updateSingleAabb(c.object.get());
}

void World::RemoveOwnObject(ColliderRecord& c) {
  if (!c.object || !c.objectInWorld) return;
  world_->removeCollisionObject(c.object.get());
  c.objectInWorld = false;
}

}  // namespace wisp::physics_detail
