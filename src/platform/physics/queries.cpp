// Ray, sphere-sweep and sphere-overlap queries against layer masks.
#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/world.h"
#include "platform/scene/object.h"

namespace wisp {

using physics_detail::ColliderRecord;
using physics_detail::ToVec3;
using physics_detail::World;

namespace {

// Which colliders a query may report.
struct QueryFilter {
  // Bit n stands for layer n, so a mask of 8 reports layer 3 alone.
  int layerMask;
  bool triggers;

  // A cheap test of the whole object before any shape work. It knows neither about triggers nor
  // which part of a compound was hit, so the collectors check the record as well before they
  // report it.
  bool Accepts(const btBroadphaseProxy* proxy) const {
    return (proxy->m_collisionFilterGroup & layerMask) != 0;
  }
  // A null record is refused, so callers may pass the result of a lookup straight in and
  // dereference it once it is accepted.
  bool Accepts(const ColliderRecord* c) const {
    return c && (layerMask & (1 << c->layer)) && (triggers || !c->builtTrigger);
  }
};

QueryFilter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
  // The global setting is read when the query is made. Anything but UseGlobal and Collide leaves
  // triggers out.
  const bool hit = triggers == QueryTriggerInteraction::UseGlobal ? World::Get().queriesHitTriggers
                                                                   : triggers == QueryTriggerInteraction::Collide;
  return {layerMask, hit};
}

// Syncs the world for a query along the segment, `radius` around it.
void SyncAlong(World& world, const btVector3& from, const btVector3& to, btScalar radius) {
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  const btVector3 reach(radius, radius, radius);
  // A segment from (0, 0, 0) to (10, 0, 0) with radius 0.5 syncs the box from (-0.5, -0.5, -0.5)
  // to (10.5, 0.5, 0.5).
  world.SyncForQuery(lo - reach, hi + reach);
}

RaycastHit MakeHit(const ColliderRecord& c, const Vec3& point, const Vec3& normal, float distance) {
  RaycastHit hit;
  hit.point = point;
  // A zero normal is passed on as it is, since normalizing it would divide by zero and give NaN.
  hit.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
  hit.distance = distance;
  hit.collider = c.component;
  hit.rigidbody = c.body ? c.body->component : nullptr;
  return hit;
}

// For a compound, Bullet puts the index of the child that was hit in m_triangleIndex. Without
// shape info, -1 stands for the object as a whole.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Gathers ray hits in one of two modes. When all hits are wanted, the closest fraction stays at
// its starting value of 1, so Bullet goes on reporting along the full ray, in no promised order.
// Otherwise each accepted hit shortens the ray, and only nearer ones can follow.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const QueryFilter& filter, const btVector3& from, const btVector3& to, bool all)
      : filter_(filter), from_(from), to_(to), all_(all) {
    m_collisionFilterGroup = ~0;
    m_collisionFilterMask = filter.layerMask;
  }
  // Only the object's group is compared with the mask. Its own collision mask plays no part, so a
  // query can find an object whatever that object is set to collide with.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    World& world = World::Get();
    ColliderRecord* c = world.ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    // A refused hit leaves the closest fraction alone; shortening the ray here would let an
    // ignored trigger hide the wall behind it.
    if (!filter_.Accepts(c)) return m_closestHitFraction;
    // Bullet may hand over the normal in the object's own space, in which case the object's
    // rotation turns it to world space.
    const btVector3 normal =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 point;
    point.setInterpolate3(from_, to_, r.m_hitFraction);
    // On a 100 m ray, a fraction of 0.25 gives a distance of 25 m and a point a quarter of the way
    // along.
    const float distance = (to_ - from_).length() * r.m_hitFraction;
    hits.push_back(MakeHit(*c, ToVec3(point), ToVec3(normal), distance));
    if (all_) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
  std::vector<RaycastHit> hits;

 private:
  QueryFilter filter_;
  btVector3 from_, to_;
  bool all_;
};

// Keeps a single hit, overwritten by each accepted one. Lowering m_closestHitFraction makes Bullet
// report only nearer hits afterwards, so the last one written is the nearest.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const QueryFilter& filter, float length) : filter_(filter), length_(length) {
    m_collisionFilterGroup = ~0;
    m_collisionFilterMask = filter.layerMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderRecord* c = World::Get().ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!filter_.Accepts(c)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, m_hitPointLocal is in world space for a convex sweep, so it is not
    // transformed. The distance is how far the sphere's centre travelled: a 10 m sweep stopped at
    // fraction 0.3 reads 3 m, not the distance to the contact point.
    hit = MakeHit(*c, ToVec3(r.m_hitPointLocal), ToVec3(normal), length_ * r.m_hitFraction);
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  RaycastHit hit;
  bool found = false;

 private:
  QueryFilter filter_;
  float length_;
};

// Counts the distinct colliders a probe touches. A fresh stamp is drawn for each collector and
// written on every record it counts, so a repeated contact is recognised without keeping a set.
// With a null `out` the query only asks whether anything is there, and `done` turns away all work
// after the first match.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const QueryFilter& filter, const btCollisionObject* probe, std::vector<Ref<Collider>>* out)
      : filter_(filter), probe_(probe), out_(out), stamp_(World::Get().NextQueryStamp()) {
    m_collisionFilterGroup = ~0;
    m_collisionFilterMask = filter.layerMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return !done && filter_.Accepts(proxy); }
  // Takes only that collider from now on (the others of its compound are not asked about).
  void Only(const ColliderRecord* c) { only_ = c; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap between shapes that are merely close; exactly touching, at 0,
    // counts as an overlap.
    if (done || cp.getDistance() > 0) return 0;
    // Bullet may pass the pair in either order, so the probe's side is found first and the child
    // index is taken from the other side.
    const bool firstIsProbe = w0->getCollisionObject() == probe_;
    const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    Take(other, firstIsProbe ? index1 : index0);
    return 0;
  }
  // The probe touches the object (the part `childIndex` of a compound).
  void Take(const btCollisionObject* other, int childIndex = -1) {
    if (done) return;
    ColliderRecord* c = World::Get().ColliderOf(other, childIndex);
    // The filter comes first because it also refuses a null record, which the stamp check would
    // dereference. A mesh touching the probe at three points passes here once and is then stopped
    // by its stamp.
    if (!filter_.Accepts(c) || c->queryStamp == stamp_ || (only_ && c != only_)) return;
    c->queryStamp = stamp_;
    ++count;
    if (out_) out_->push_back(Ref<Collider>(c->component));
    else done = true;  // a yes/no question: the first one answers it
  }
  int count = 0;
  bool done = false;

 private:
  QueryFilter filter_;
  const btCollisionObject* probe_;
  std::vector<Ref<Collider>>* out_;
  uint32_t stamp_;
  const ColliderRecord* only_ = nullptr;
};

// A sphere standing at a point, for overlap queries, with the box it fills.
struct SphereProbe {
  // A zero or negative radius becomes 0.0001 m, so a query at a bare point still has a sphere to
  // test. The object points at the sphere beside it, so a probe must be used where it was built
  // and not copied.
  SphereProbe(const Vec3& center, float radius) : sphere(std::max(radius, 1e-4f)) {
    object.setCollisionShape(&sphere);
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), physics_detail::ToBt(center)));
    sphere.getAabb(object.getWorldTransform(), lo, hi);
  }
  btSphereShape sphere;
  btCollisionObject object;
  btVector3 lo, hi;
};

// The probe against one object, as Bullet's contact test would: a plain sphere by the distance of
// the centres (what Bullet's sphere-sphere test does), any other shape by Bullet's own pair test.
void TestProbe(btCollisionWorld& world, btCollisionObject& probe, btScalar radius, btCollisionObject& other,
               OverlapCollector& collector) {
  const btCollisionShape* shape = other.getCollisionShape();
  if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
    world.contactPairTest(&probe, &other, collector);
    return;
  }
  const btVector3 diff = probe.getWorldTransform().getOrigin() - other.getWorldTransform().getOrigin();
  // Surface gap: with radii 0.5 and 1 and centres 1.5 m apart it is 0, which counts as touching.
  const btScalar distance = diff.length() - (radius + static_cast<const btSphereShape*>(shape)->getRadius());
  if (distance <= 0) collector.Take(&other);
}

// The objects whose bounds meet the probe's, in the broadphase's order, each tested against the
// probe.
class OverlapSweep final : public btBroadphaseAabbCallback {
 public:
  OverlapSweep(btCollisionWorld& world, btCollisionObject& probe, btScalar radius, OverlapCollector& collector)
      : world_(world), probe_(probe), radius_(radius), collector_(collector) {}
  // Returning true lets the walk continue. Once a yes/no query has its answer, needsCollision
  // turns the remaining objects away before any shape test.
  bool process(const btBroadphaseProxy* proxy) override {
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == &probe_ || !collector_.needsCollision(other->getBroadphaseHandle())) return true;
    TestProbe(world_, probe_, radius_, *other, collector_);
    return true;
  }

 private:
  btCollisionWorld& world_;
  btCollisionObject& probe_;
  btScalar radius_;
  OverlapCollector& collector_;
};

int Overlap(const Vec3& center, float radius, std::vector<Ref<Collider>>* out, int layerMask,
            QueryTriggerInteraction triggers) {
  World& world = World::Get();
  SphereProbe probe(center, radius);
  // The sync has to come before the broadphase walk, which finds objects by their stored bounds; a
  // collider moved since the last sync could otherwise be missed.
  world.SyncForQuery(probe.lo, probe.hi);
  OverlapCollector collector(MakeFilter(layerMask, triggers), &probe.object, out);
  // The radius is read back from the sphere rather than taken from the argument, so the distance
  // test uses the same clamped value as the bounds.
  OverlapSweep sweep(world.bullet(), probe.object, probe.sphere.getRadius(), collector);
  world.bullet().getBroadphase()->aabbTest(probe.lo, probe.hi, sweep);
  return collector.count;
}

// The Bullet object a collider's shape is part of; null while it is out of the world.
btCollisionObject* ObjectOf(const ColliderRecord& c) {
  // A collider inside a compound has its shape in the body's object, others have an object of
  // their own. Without a broadphase handle the object is not in the world and cannot be queried.
  btCollisionObject* object = c.inCompound ? (c.body ? c.body->body.get() : nullptr) : c.object.get();
  return object && object->getBroadphaseHandle() ? object : nullptr;
}

int OverlapAmong(const Vec3& center, float radius, const std::vector<Collider*>& candidates,
                 std::vector<Ref<Collider>>& out, int layerMask, QueryTriggerInteraction triggers) {
  World& world = World::Get();
  // The candidates are tested one by one, by their shapes where they stand: no bounds are read,
  // so none needs renewing.
  world.SyncForPlacementQuery();
  SphereProbe probe(center, radius);
  OverlapCollector collector(MakeFilter(layerMask, triggers), &probe.object, &out);
  for (Collider* candidate : candidates) {
    // Null candidates, and those with no record or no object in the world, are skipped rather than
    // treated as errors. A candidate listed twice is counted once, through its stamp.
    const ColliderRecord* c = candidate ? World::RecordOf(*candidate) : nullptr;
    btCollisionObject* object = c ? ObjectOf(*c) : nullptr;
    if (!object || !collector.needsCollision(object->getBroadphaseHandle())) continue;
    // The box is computed from the current transform and spares distant shapes the costly pair
    // test. Spheres skip this step, as their distance test is about as cheap as the box test.
    if (object->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
      btVector3 lo, hi;
      object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
      if (!TestAabbAgainstAabb2(probe.lo, probe.hi, lo, hi)) continue;
    }
    // The pair test runs against the whole compound, so contacts with sibling colliders come back
    // too. Without this restriction, siblings that are not candidates would be reported.
    collector.Only(c);
    TestProbe(world.bullet(), probe.object, probe.sphere.getRadius(), *object, collector);
  }
  return collector.count;
}

Vec3 UnitOr(const Vec3& v, const Vec3& fallback) {
  const float len = glm::length(v);
  // Vectors of length 1e-9 or less count as having no direction, which also avoids a division by
  // zero.
  return len > 1e-9f ? v / len : fallback;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  const Vec3 dir = UnitOr(direction, Vec3(0));
  // Written as a negation so that a NaN distance is refused along with zero and negative ones. On
  // any false return `hit` keeps what the caller had in it.
  if (dir == Vec3(0) || !(maxDistance > 0)) return false;
  World& world = World::Get();
  // The cap turns an infinite maxDistance into a finite end point; with infinity, the
  // multiplication below would produce infinite or NaN coordinates.
  const float length = std::min(maxDistance, kMaxRayDistance);
  const btVector3 from = physics_detail::ToBt(origin), to = physics_detail::ToBt(origin + dir * length);
  SyncAlong(world, from, to, 0);
  RayCollector collector(MakeFilter(layerMask, triggers), from, to, false);
  world.bullet().rayTest(from, to, collector);
  if (collector.hits.empty()) return false;
  hit = collector.hits.back();  // each accepted hit is nearer than the one before
  return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  const Vec3 dir = UnitOr(direction, Vec3(0));
  if (dir == Vec3(0) || !(maxDistance > 0)) return {};
  World& world = World::Get();
  const float length = std::min(maxDistance, kMaxRayDistance);
  const btVector3 from = physics_detail::ToBt(origin), to = physics_detail::ToBt(origin + dir * length);
  SyncAlong(world, from, to, 0);
  RayCollector collector(MakeFilter(layerMask, triggers), from, to, true);
  world.bullet().rayTest(from, to, collector);
  // Hits arrive in whatever order the broadphase visits objects, so they are put nearest first
  // here. The stable sort leaves hits at equal distances in the order they were reported.
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // vector would be copied.
  return std::move(collector.hits);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  const Vec3 dir = UnitOr(direction, Vec3(0));
  if (dir == Vec3(0) || !(maxDistance > 0)) return false;
  World& world = World::Get();
  const float length = std::min(maxDistance, kMaxRayDistance);
  // The same lower bound as in the overlap queries; a radius of 0 behaves almost like a ray.
  btSphereShape sphere(std::max(radius, 1e-4f));
  const btTransform from(btQuaternion::getIdentity(), physics_detail::ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), physics_detail::ToBt(origin + dir * length));
  // The sphere's radius widens the synced box, since the sweep can touch colliders that lie beside
  // the line of its centre.
  SyncAlong(world, from.getOrigin(), to.getOrigin(), sphere.getRadius());
  SweepCollector collector(MakeFilter(layerMask, triggers), length);
  world.bullet().convexSweepTest(&sphere, from, to, collector);
  if (!collector.found) return false;
  hit = collector.hit;
  return true;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
  std::vector<Ref<Collider>> out;
  Overlap(center, radius, &out, layerMask, triggers);
  return out;
}

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Ref<Collider>>& results,
                                   int layerMask, QueryTriggerInteraction triggers) {
  // Clearing keeps the vector's capacity, so a caller that reuses it avoids allocating again until
  // a query finds more than it can hold.
  results.clear();
  return Overlap(center, radius, &results, layerMask, triggers);
}

int Physics::OverlapSphereAmong(const Vec3& center, float radius, const std::vector<Collider*>& candidates,
                                std::vector<Ref<Collider>>& results, int layerMask,
                                QueryTriggerInteraction triggers) {
  results.clear();
  // No candidates means no answer to look for, so the world is not synced at all.
  if (candidates.empty()) return 0;
  return OverlapAmong(center, radius, candidates, results, layerMask, triggers);
}

bool Physics::CheckSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
  // Passing no output list makes the collector stop at its first match, so the count is 0 or 1
  // here, not the number of colliders touched.
  return Overlap(center, radius, nullptr, layerMask, triggers) > 0;
}

}  // namespace wisp
