// Rigid bodies into the world and back: shape and mass from their colliders, fields into Bullet,
// placements changed by code, the step's pending forces and moves, and the write-back of moved
// bodies to their transforms.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/prefetch.h"
#include "platform/physics/world.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp::physics_detail {

namespace {

constexpr float kMinMass = 1e-6f;           // kg
constexpr float kLinearSleepSpeed = 0.1f;   // m/s
constexpr float kAngularSleepSpeed = 0.1f;  // rad/s

// Bullet scales velocity by (1 − d)^dt each step; drag divides it by (1 + drag·dt).
float DampingFor(float drag) {
  if (drag <= 0) return 0;
  const float dt = Time::fixedDeltaTime();
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 LinearFactor(RigidbodyConstraints c) {
  return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

bool HasBodyAbove(const Rigidbody& rb) {
  for (const Transform* t = rb.transform().parent(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* other = dynamic_cast<Rigidbody*>(comp.get()))
        if (World::RecordOf(*other)) return true;
  return false;
}

}  // namespace

float ShapeReach(const btCollisionShape& shape) {
  btVector3 center;
  btScalar radius;
  shape.getBoundingSphere(center, radius);
  return center.length() + radius;
}

namespace {

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// The write-back reads, of each body Bullet moved, its Bullet body and its transform; then of each
// written body its riders: their records and Bullet objects (and the component and transform of a
// rider whose offset from the body is not known yet).
constexpr size_t kWriteAhead = 6;

void PrefetchWriteAhead(const std::vector<BodyRecord*>& list, size_t i) {
  if (i + kWriteAhead >= list.size()) return;
  const BodyRecord* b = list[i + kWriteAhead];
  if (b->body) PrefetchBytes(b->body.get(), 128);
  PrefetchTransform(b->transform);
}

// Preparing a body reads its record, its Bullet body and its riders' records and objects.
void PrefetchPrepareAhead(const std::vector<BodyRecord*>& list, size_t i) {
  if (i + 2 * kWriteAhead < list.size()) PrefetchBytes(list[i + 2 * kWriteAhead], sizeof(BodyRecord));
  if (i + kWriteAhead >= list.size()) return;
  const BodyRecord* b = list[i + kWriteAhead];
  if (b->body) PrefetchBytes(b->body.get(), 384);
  for (const ColliderRecord* c : b->triggers) {
    __builtin_prefetch(&c->objectInWorld);
    if (c->object) PrefetchBytes(c->object.get(), 256);
  }
}

void PrefetchRidersAhead(const std::vector<BodyRecord*>& list, size_t i) {
  if (i + 2 * kWriteAhead < list.size()) __builtin_prefetch(list[i + 2 * kWriteAhead]->triggers.data());
  if (i + kWriteAhead >= list.size()) return;
  const BodyRecord* b = list[i + kWriteAhead];
  for (const ColliderRecord* c : b->triggers) {
    __builtin_prefetch(&c->localToPivot);
    if (!c->offsetKnown) {
      PrefetchBytes(c->component, sizeof(BoxCollider));
      PrefetchTransform(c->transform);
    }
    if (c->object) PrefetchBytes(c->object.get(), 192);
  }
}

}  // namespace

void BodyRecord::getWorldTransform(btTransform& pose) const {
  if (body) pose = body->getWorldTransform();
}

void BodyRecord::setWorldTransform(const btTransform&) { World::Get().NoteMoved(*this); }

void World::ListForStep(BodyRecord& b) {
  const uint32_t next = stepCount_ + 1;
  if (b.dead || b.listedStep == next) return;
  b.listedStep = next;
  listed_.push_back(&b);
}

void World::SetNested(BodyRecord& b, bool nested) {
  if (b.nested == nested) return;
  b.nested = nested;
  nestedBodies_ += nested ? 1 : -1;
}

void World::CreateBody(BodyRecord& b) {
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape_.get(), btVector3(1, 1, 1));
  info.m_friction = 0.6f;
  info.m_linearSleepingThreshold = kLinearSleepSpeed;
  info.m_angularSleepingThreshold = kAngularSleepSpeed;
  b.body = bulletBodies_.Make<btRigidBody>(info);
  b.body->setMotionState(&b);
  b.body->setUserIndex2(static_cast<int>(b.id));
  b.body->setUserIndex3(0);
  b.needsShape = true;
}

void World::SyncBody(BodyRecord& b, bool fields, TransformWatch& watch, uint64_t version) {
  if (!b.body) CreateBody(b);
  if (b.needsShape) BuildBodyShape(b);
  else if (fields) ApplyBodyParams(b, false);
  if (!b.inWorld) {
    AddBodyToWorld(b);
  } else if (b.needsFilter) {
    int group, mask;
    FilterOf(b, group, mask);
    RefreshFilter(*b.body, group, mask);
    b.needsFilter = false;
  }
  if (version != watch.seenVersion) {
    watch.seenVersion = version;
    SetNested(b, HasBodyAbove(*b.component));
    PlaceFromTransform(b);
  }
}

void World::BuildBodyShape(BodyRecord& b) {
  RemoveBodyFromWorld(b);
  const Transform& t = *b.transform;
  const btTransform pivotInverse = PivotPose(t).inverse();
  for (ColliderRecord* c : b.colliders) c->localToPivot = pivotInverse * ColliderPose(*c->component);

  b.compound.reset();
  btCollisionShape* shape = emptyShape_.get();
  b.pivotToBody.setIdentity();
  if (b.colliders.size() == 1) {
    shape = b.colliders[0]->shape.get();
    b.pivotToBody = b.colliders[0]->localToPivot;
  } else if (b.colliders.size() > 1) {
    // The centre of mass is the volume-weighted centre of the colliders.
    btVector3 com(0, 0, 0);
    float volume = 0;
    for (const ColliderRecord* c : b.colliders) {
      com += c->localToPivot.getOrigin() * c->volume;
      volume += c->volume;
    }
    if (volume <= 0) {
      com.setZero();
      for (const ColliderRecord* c : b.colliders) com += c->localToPivot.getOrigin();
      volume = static_cast<float>(b.colliders.size());
    }
    b.pivotToBody.setOrigin(com / volume);
    b.compound = bulletShapes_.Make<btCompoundShape>(b.colliders.size() > 8, static_cast<int>(b.colliders.size()));
    const btTransform bodyFromPivot = b.pivotToBody.inverse();
    for (ColliderRecord* c : b.colliders) b.compound->addChildShape(bodyFromPivot * c->localToPivot, c->shape.get());
    shape = b.compound.get();
  }
  b.bodyToPivot = b.pivotToBody.inverse();
  SetShape(*b.body, shape);
  b.reach = ShapeReach(*shape);
  b.needsShape = false;
  ApplyBodyParams(b, true);

  const btTransform pose = PivotPose(t) * b.pivotToBody;
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  bodyWatch_[b.slot].seenVersion = t.version();
  SetNested(b, HasBodyAbove(*b.component));
}

void World::ReleaseBodyShape(BodyRecord& b) {
  RemoveBodyFromWorld(b);
  if (b.body) SetShape(*b.body, emptyShape_.get());
  b.compound.reset();
  NeedBodyShape(b);
}

void World::ApplyBodyParams(BodyRecord& b, bool force) {
  const Rigidbody& rb = *b.component;
  btRigidBody& body = *b.body;
  const bool kinematic = rb.isKinematic();
  const float mass = std::max(rb.mass(), kMinMass);
  const bool kindChanged = kinematic != b.kinematic;
  if (force || kindChanged || mass != b.mass) {
    const bool readd = kindChanged && b.inWorld;
    if (readd) RemoveBodyFromWorld(b);
    if (kinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(DISABLE_DEACTIVATION);
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.setUserIndex(kFlagHasBody | (b.compound ? kFlagCompound : 0));
    } else {
      btVector3 inertia(0, 0, 0);
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      if (kindChanged || force) {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
        ListForStep(b);
      }
      body.setUserIndex(kFlagHasBody | kFlagDynamic | (b.compound ? kFlagCompound : 0));
    }
    if (kindChanged) {
      // A body leaving or joining the simulation starts at rest.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
    b.kinematic = kinematic;
    b.mass = mass;
    if (readd) AddBodyToWorld(b);
    force = true;  // gravity and the rest follow the new kind
  }
  if (force || rb.useGravity() != b.useGravity) {
    b.useGravity = rb.useGravity();
    if (rb.useGravity() && !kinematic) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(ToBt(gravity_));
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }
  if (force || rb.drag() != b.drag || rb.angularDrag() != b.angularDrag) {
    b.drag = rb.drag();
    b.angularDrag = rb.angularDrag();
    body.setDamping(DampingFor(rb.drag()), DampingFor(rb.angularDrag()));
  }
  if (force || rb.constraints() != b.constraints) {
    b.constraints = rb.constraints();
    const btVector3 linear = LinearFactor(rb.constraints()), angular = AngularFactor(rb.constraints());
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
  }
  if (force || rb.collisionDetectionMode() != b.detection) {
    b.detection = rb.collisionDetectionMode();
    if (b.detection == CollisionDetectionMode::Discrete || kinematic) {
      body.setCcdMotionThreshold(0);
      body.setCcdSweptSphereRadius(0);
    } else {
      btVector3 lo, hi;
      body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      const float r = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
      body.setCcdMotionThreshold(r * 0.5f);
      body.setCcdSweptSphereRadius(r * 0.8f);
    }
  }
}

void World::FilterOf(const BodyRecord& b, int& group, int& mask) const {
  uint32_t g = 0, m = 0;
  for (const ColliderRecord* c : b.colliders) {
    g |= 1u << c->layer;
    m |= layerMasks_[c->layer];
  }
  group = static_cast<int>(g);
  mask = static_cast<int>(m);
}

void World::AddBodyToWorld(BodyRecord& b) {
  if (b.inWorld) return;
  int group, mask;
  FilterOf(b, group, mask);
  world_->addRigidBody(b.body.get(), group, mask);
  BalanceBroadphase();
  if (!b.useGravity || b.kinematic) b.body->setGravity(btVector3(0, 0, 0));
  b.inWorld = true;
  ListForStep(b);
  b.needsFilter = false;
  ++b.generation;
}

void World::RemoveBodyFromWorld(BodyRecord& b) {
  if (!b.inWorld) return;
  const std::vector<JointRecord*> joints = b.joints;  // constraints must not outlive the body
  for (JointRecord* j : joints) DestroyConstraint(*j);
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  ++b.generation;
}

void World::RefreshFilter(btCollisionObject& o, int group, int mask) {
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = mask;
  world_->refreshBroadphaseProxy(&o);
}

void World::RefreshFilters() {
  filtersDirty_ = false;
  for (auto& b : bodies_) NeedBodyFilter(*b);
  for (auto& c : colliders_)
    if (c->objectInWorld) RefreshFilter(*c->object, 1 << c->layer, static_cast<int>(layerMasks_[c->layer]));
}

void World::PlaceFromTransform(BodyRecord& b) {
  const btTransform pose = PivotPose(*b.transform) * b.pivotToBody;
  b.body->setWorldTransform(pose);
  if (!b.kinematic) {
    // Placed by code: a jump, not a move (a kinematic body travels there in the step instead).
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    ListForStep(b);
  }
  // Placed for the coming step, the body is awake in it (kinematic ones always are), and the step
  // renews its bounds; unless it is put to sleep first (see ApplyPending).
  if (b.inWorld && !syncingForStep_) world_->updateSingleAabb(b.body.get());
}

void World::PrepareBodies() {
  ++stepCount_;
  ForgetDeadBodies();
  preparing_.swap(listed_);
  listed_.clear();
  // A static object was placed: every trigger riding on a body senses in this step.
  if (wakeRiders_)
    for (auto& b : bodies_)
      if (!b->triggers.empty()) preparing_.push_back(b.get());
  for (size_t i = 0; i < preparing_.size(); ++i) {
    PrefetchPrepareAhead(preparing_, i);
    BodyRecord* b = preparing_[i];
    if (b->preparedStep == stepCount_ || !b->body || !b->inWorld) continue;
    b->preparedStep = stepCount_;
    ApplyPending(*b);
    // Prepared again before the next step, when it may have fallen asleep and its riders with it.
    if (b->awakeAtStep && !b->kinematic) ListForStep(*b);
  }
  preparing_.clear();
  wakeRiders_ = false;
}

void World::ForgetDeadBodies() {
  if (deadBodies_.empty()) return;
  std::erase_if(listed_, [](const BodyRecord* b) { return b->dead; });
  deadBodies_.clear();
}

void World::ApplyPending(BodyRecord& b) {
  btRigidBody& body = *b.body;
  // The component is read only when it queued something.
  Rigidbody::Pending none;
  Rigidbody::Pending& p = b.pendingQueued ? b.component->pending_ : none;
  b.pendingQueued = false;
  if (p.any) {
    if (p.movePosition || p.moveRotation) {
      const Transform& t = *b.transform;
      const Vec3 pos = p.movePosition ? *p.movePosition : t.position();
      const Quat rot = p.moveRotation ? *p.moveRotation : t.rotation();
      const btTransform target = MakeTransform(pos, rot);
      const btTransform pose = target * b.pivotToBody;
      body.setWorldTransform(pose);
      // Triggers riding on the body go with it, so the step senses them where the body is.
      const btTransform fromPivot = PivotPose(t).inverse();
      for (ColliderRecord* c : b.triggers) {
        if (!c->objectInWorld) continue;
        c->object->setWorldTransform(target * (fromPivot * ColliderPose(*c->component)));
        world_->updateSingleAabb(c->object.get());
      }
      codeMoved_.push_back(&b);  // written back even if it sleeps through the step
      if (!b.kinematic) body.setInterpolationWorldTransform(pose);
    }
    if (!b.kinematic) {
      const btVector3 linear = body.getLinearFactor(), angular = body.getAngularFactor();
      if (p.velocity) body.setLinearVelocity(ToBt(*p.velocity) * linear);
      if (p.angularVelocity) body.setAngularVelocity(ToBt(*p.angularVelocity) * angular);
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(p.velocityChange) * linear);
      body.applyCentralImpulse(ToBt(p.linearImpulse));
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(p.angularVelocityChange) * angular);
      body.applyTorqueImpulse(ToBt(p.angularImpulse));
      body.applyCentralForce(ToBt(p.force));
      body.applyTorque(ToBt(p.torque));
      if (p.sleep && !p.wake) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
        world_->updateSingleAabb(&body);  // asleep, the step leaves its bounds where they were
      } else {
        body.activate(true);
      }
    }
    p = Rigidbody::Pending{};
  }
  if (!b.kinematic) {
    const float maxTurn = b.maxTurn;
    const btVector3 w = body.getAngularVelocity();
    if (maxTurn >= 0 && w.length2() > maxTurn * maxTurn) body.setAngularVelocity(w * (maxTurn / w.length()));
  }
  b.stepStartVelocity = ToVec3(body.getLinearVelocity());
  b.awakeAtStep = body.isActive();
  // Triggers riding on the body sleep with it, so Bullet skips them, unless something placed them
  // or a static object since the last step. Asleep, they keep their contact points.
  for (ColliderRecord* c : b.triggers) {
    if (!c->objectInWorld) continue;
    const bool sense = b.awakeAtStep || c->placedSinceStep || wakeRiders_;
    c->placedSinceStep = false;
    if (sense != c->object->isActive()) c->object->forceActivationState(sense ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
}

void World::WritePose(BodyRecord& b) {
  const btTransform pivot = b.body->getWorldTransform() * b.bodyToPivot;
  Transform& t = *b.transform;
  const Vec3 p = ToVec3(pivot.getOrigin());
  const Quat q = ToQuat(pivot.getRotation());
  if (!t.parent()) {
    t.SetLocalPosition(p);
    t.SetLocalRotation(q);
  } else {
    t.SetPosition(p);
    t.SetRotation(q);
  }
}

// Bodies Bullet moved (named through their motion states) and bodies code moved, each once.
void World::WriteBack() {
  std::vector<BodyRecord*>& written = writeScratch_;
  std::vector<BodyRecord*>& nested = nestedScratch_;
  written.clear();
  nested.clear();
  const uint32_t step = stepCount_;
  auto take = [&](BodyRecord* b) {
    if (b->writtenStep == step || !b->inWorld) return;
    b->writtenStep = step;
    if (b->nested) {
      nested.push_back(b);
      return;
    }
    WritePose(*b);
    written.push_back(b);
  };
  for (size_t i = 0; i < movedBodies_.size(); ++i) {
    PrefetchWriteAhead(movedBodies_, i);
    take(movedBodies_[i]);
  }
  for (BodyRecord* b : codeMoved_) take(b);
  movedBodies_.clear();
  codeMoved_.clear();
  if (!nested.empty()) {
    // Outer bodies first: placing them carries the inner ones along.
    std::stable_sort(nested.begin(), nested.end(), [](BodyRecord* a, BodyRecord* b) {
      return Depth(*a->transform) < Depth(*b->transform);
    });
    for (BodyRecord* b : nested) {
      WritePose(*b);
      written.push_back(b);
    }
  }
  // What was just written is not a change by code; triggers riding on the bodies follow them.
  for (size_t i = 0; i < written.size(); ++i) {
    PrefetchRidersAhead(written, i);
    BodyRecord* b = written[i];
    bodyWatch_[b->slot].seenVersion = b->transform->version();  // its colliders' watches read it
    const btTransform& bodyPose = b->body->getWorldTransform();
    const btVector3 at = bodyPose.getOrigin();
    btScalar reach = b->reach;
    const btTransform pivot = b->triggers.empty() ? bodyPose : bodyPose * b->bodyToPivot;
    for (ColliderRecord* c : b->triggers) {
      if (!c->objectInWorld) continue;
      FollowBody(*c, pivot);
      reach = std::max(reach, (c->object->getWorldTransform().getOrigin() - at).length() + c->reach);
    }
    // Bullet widens bounds by the contact threshold.
    staleBounds_.push_back({at, reach + gContactBreakingThreshold, false, b});
    if (!b->kinematic) ListForStep(*b);  // awake: prepared before the next step
  }
  aabbsStale_ = !staleBounds_.empty();
  // The world matches the transforms again, unless a body sits inside another that moved.
  if (nestedBodies_ == 0) syncedChanges_ = Transform::changeCount();
}

}  // namespace wisp::physics_detail
