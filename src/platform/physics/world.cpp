#include "platform/physics/world.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/body_list_world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/pooled_dispatcher.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp::physics_detail {

namespace {

// Decides which Bullet objects may touch at all, before any shape test: the layer matrix, never
// two parts of one body, triggers only with a body on one side, solids only with a dynamic body.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const int body0 = o0->getUserIndex2();
    if (body0 != 0 && body0 == o1->getUserIndex2()) return false;
    const int flags = o0->getUserIndex() | o1->getUserIndex();
    if (flags & kFlagTrigger) return (flags & kFlagHasBody) != 0;
    return (flags & kFlagDynamic) != 0;
  }
};

// Friction combines as the average of the two sides.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// Takes the record out of its list, which stays dense.
template <class R>
Pooled<R> TakeSlot(std::vector<Pooled<R>>& list, R* rec) {
  const size_t slot = rec->slot;
  if (slot != list.size() - 1) {
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
  }
  Pooled<R> taken = std::move(list.back());
  list.pop_back();
  return taken;
}

template <class R>
void EraseSlot(std::vector<Pooled<R>>& list, R* rec) {
  TakeSlot(list, rec);
}

// A record leaving: off the list of changes, and its watch replaced by the last one, as its slot
// is by TakeSlot.
template <class R>
void Unwatch(std::vector<R*>& changed, std::vector<TransformWatch>& watch, R& rec) {
  if (rec.changedAt >= 0) changed[rec.changedAt] = nullptr;
  rec.changedAt = -1;
  watch[rec.slot] = watch.back();
  watch.pop_back();
}

}  // namespace

bool DestroyPending(const Object& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().destroyRequested()) return true;
  return false;
}

World& World::Get() {
  static World world;
  return world;
}

World::World()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(MinimalPools())),
      dispatcher_(std::make_unique<PooledDispatcher>(config_.get())),
      broadphase_(std::make_unique<CrowdBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BodyListWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             config_.get())),
      filter_(std::make_unique<PairFilter>()),
      emptyShape_(std::make_unique<btSphereShape>(btScalar(0.05))) {
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  InstallNearCallback();
  world_->setGravity(ToBt(gravity_));
  world_->setForceUpdateAllAabbs(false);
  gCalculateCombinedFrictionCallback = &AverageFriction;
  ResetLayerCollisions();
}

World::~World() {
  for (auto& j : joints_) DestroyConstraint(*j);
  for (auto& c : colliders_) RemoveOwnObject(*c);
  for (auto& b : bodies_) RemoveBodyFromWorld(*b);
}

void World::Register(Rigidbody& rb) {
  if (rb.record_) return;
  ++epoch_;
  auto rec = records_.Make<BodyRecord>();
  rec->component = &rb;
  rec->transform = &rb.transform();
  rec->owner = &rb.gameObject();
  rec->id = nextId_++;
  rec->slot = bodies_.size();
  ++arrivals_;
  rb.record_ = rec.get();
  bodyWatch_.push_back({rec->transform, ~0ull});  // taken in as moved
  rec->maxTurn = rb.maxAngularVelocity();
  if (rb.pending_.any) NotePending(*rec);
  bodies_.push_back(std::move(rec));
  // The colliders below now belong to this body (or to one nearer to them).
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->record_) NeedAttach(*c->record_);
}

// The watches of a body's colliders name the body's slot.
void World::WatchBodyOf(const BodyRecord& b) {
  for (const auto* list : {&b.colliders, &b.triggers})
    for (const ColliderRecord* c : *list) colliderWatch_[c->slot].bodySlot = static_cast<uint32_t>(b.slot);
}

void World::Unregister(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  ++epoch_;
  RemoveBodyFromWorld(*b);
  ++bodyChanges_;
  for (auto* list : {&b->colliders, &b->triggers}) {
    for (ColliderRecord* c : *list) {
      RemoveOwnObject(*c);  // a trigger riding on the body is rebuilt as a static one
      c->body = nullptr;
      c->inCompound = false;
      colliderWatch_[c->slot].bodySlot = TransformWatch::kNoBody;
      NeedAttach(*c);
    }
  }
  b->body.reset();
  b->compound.reset();
  SetNested(*b, false);
  rb.record_ = nullptr;
  b->component = nullptr;
  b->transform = nullptr;
  b->owner = nullptr;
  b->dead = true;
  Unwatch(changedBodies_, bodyWatch_, *b);
  Pooled<BodyRecord> taken = TakeSlot(bodies_, b);
  if (b->slot < bodies_.size()) WatchBodyOf(*bodies_[b->slot]);  // the last body took its slot
  // Listed for the next step, or for a query's renewal of bounds, the record is freed once the
  // lists forget it.
  if (b->listedStep == stepCount_ + 1 || b->writtenStep == stepCount_) deadBodies_.push_back(std::move(taken));
}

void World::Register(Collider& c) {
  if (c.record_) return;
  ++epoch_;
  auto rec = records_.Make<ColliderRecord>();
  rec->component = &c;
  rec->transform = &c.transform();
  rec->owner = &c.gameObject();
  rec->id = nextId_++;
  rec->slot = colliders_.size();
  ++arrivals_;
  c.record_ = rec.get();
  colliderWatch_.push_back({rec->transform, ~0ull});  // taken in as moved
  colliders_.push_back(std::move(rec));
}

void World::Unregister(Collider& c) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  ++epoch_;
  ForgetPairsOf(*rec);
  DetachCollider(*rec);
  RemoveOwnObject(*rec);
  c.record_ = nullptr;
  Unwatch(changedColliders_, colliderWatch_, *rec);
  EraseSlot(colliders_, rec);
}

namespace {
template <class R>
void MarkIn(std::vector<R*>& changed, R& r) {
  if (r.changedAt >= 0) return;
  r.changedAt = static_cast<int64_t>(changed.size());
  changed.push_back(&r);
}
}  // namespace

void World::MarkChanged(ColliderRecord& c) { MarkIn(changedColliders_, c); }
void World::MarkChanged(BodyRecord& b) { MarkIn(changedBodies_, b); }

void World::NeedAttach(ColliderRecord& c) {
  c.needsAttach = true;
  MarkChanged(c);
}

void World::NeedBodyShape(BodyRecord& b) {
  b.needsShape = true;
  MarkChanged(b);
}

void World::NeedBodyFilter(BodyRecord& b) {
  b.needsFilter = true;
  MarkChanged(b);
}

void World::Register(Joint& j) {
  if (j.record_) return;
  ++epoch_;
  auto rec = records_.Make<JointRecord>();
  rec->component = &j;
  rec->id = nextId_++;
  rec->slot = joints_.size();
  j.record_ = rec.get();
  joints_.push_back(std::move(rec));
}

void World::Unregister(Joint& j) {
  JointRecord* rec = j.record_;
  if (!rec) return;
  ++epoch_;
  DestroyConstraint(*rec);
  j.record_ = nullptr;
  EraseSlot(joints_, rec);
}

ColliderRecord* World::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  const btCollisionShape* shape = object->getCollisionShape();
  if (object->getUserIndex() & kFlagCompound) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(childIndex);
  }
  return static_cast<ColliderRecord*>(shape->getUserPointer());
}

void World::SyncScene(bool fields) {
  if (filtersDirty_) RefreshFilters();
  const bool crowd = BeginCrowd();
  SyncColliders(fields);
  SyncBodies(fields);
  if (crowd) EndCrowd();
  for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(*joints_[i]);
  syncedChanges_ = Transform::changeCount();
  syncedEpoch_ = epoch_;
}

namespace {

// The records listed as changed, in slot order: taken off the list when `consume`, else left on
// it for a later sync.
template <class R>
void ListChanged(std::vector<R*>& changed, std::vector<R*>& listed, bool consume) {
  listed.clear();
  if (consume) {
    listed.swap(changed);
    for (R* r : listed)
      if (r) r->changedAt = -1;  // a change made while these sync waits for the next sync
  } else {
    listed = changed;
  }
  std::erase(listed, nullptr);
  const auto bySlot = [](const R* x, const R* y) { return x->slot < y->slot; };
  if (!std::is_sorted(listed.begin(), listed.end(), bySlot)) std::sort(listed.begin(), listed.end(), bySlot);
}

// Calls sync(slot, watch, version, moved) for the slots whose transforms moved since their watch
// saw them, and for the listed records, in slot order. A still, unlisted record is never read.
template <class R, class F>
void ForMovedOrListed(std::vector<TransformWatch>& watch, const std::vector<R*>& listed,
                      const std::vector<TransformWatch>& bodies, F&& sync) {
  constexpr size_t kAhead = 16;
  const size_t n = watch.size();
  size_t next = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(watch[i + kAhead].transform);
    TransformWatch& w = watch[i];
    const bool isListed = next < listed.size() && listed[next]->slot == i;
    if (isListed) ++next;
    const uint64_t version = w.transform->version();
    assert(w.bodySlot == TransformWatch::kNoBody || w.bodySlot < bodies.size());
    const bool asItsBody = w.bodySlot != TransformWatch::kNoBody && bodies[w.bodySlot].seenVersion == version;
    const bool moved = version != w.seenVersion && !asItsBody;
    if (isListed || moved) sync(i, w, version, moved);
  }
}

}  // namespace

// The colliders whose transforms moved and, with `fields`, those whose fields changed; objects'
// layers are read again when some layer changed.
void World::SyncColliders(bool fields) {
  if (fields) {
    if (syncedLayers_ != Object::layerChanges()) {
      syncedLayers_ = Object::layerChanges();
      for (auto& c : colliders_) MarkChanged(*c);
    }
    ListChanged(changedColliders_, syncingColliders_, true);
  } else {
    syncingColliders_.clear();  // field changes wait for the step
  }
  ForMovedOrListed(colliderWatch_, syncingColliders_, bodyWatch_, [this](size_t i, TransformWatch& w, uint64_t version, bool moved) {
    w.seenVersion = version;
    SyncCollider(*colliders_[i], moved);
  });
}

// The bodies whose transforms moved or that were listed: by their colliders (a new shape,
// filter or place in the world) and, taken in only with `fields`, by their fields.
void World::SyncBodies(bool fields) {
  ListChanged(changedBodies_, syncingBodies_, fields);
  ForMovedOrListed(bodyWatch_, syncingBodies_, bodyWatch_,
                   [this, fields](size_t i, TransformWatch& w, uint64_t version, bool) {
                     SyncBody(*bodies_[i], fields, w, version);
                   });
}

void World::SyncForPlacementQuery() {
  // Nothing came or went since the last sync: only moved transforms need taking in, if any.
  const bool registered = !filtersDirty_ && syncedEpoch_ == epoch_;
  if (!registered) SyncScene(true);
  else if (syncedChanges_ != Transform::changeCount()) SyncScene(false);
}

void World::SyncForQuery(const btVector3& lo, const btVector3& hi) {
  SyncForPlacementQuery();
  RenewStaleBounds(lo, hi);
}

void World::SyncAll() {
  SyncScene(true);
  const btScalar far = BT_LARGE_FLOAT;
  RenewStaleBounds(btVector3(-far, -far, -far), btVector3(far, far, far));
}

// Bullet renews the bounds of awake objects at the start of a step; between steps a query needs
// those of the bodies the step moved and of the triggers riding on them, where it looks.
void World::RenewStaleBounds(const btVector3& lo, const btVector3& hi) {
  if (!aabbsStale_) return;
  for (StaleBound& s : staleBounds_) {
    if (s.renewed) continue;
    const btVector3& c = s.center;
    if (c.x() + s.radius < lo.x() || c.x() - s.radius > hi.x() || c.y() + s.radius < lo.y() ||
        c.y() - s.radius > hi.y() || c.z() + s.radius < lo.z() || c.z() - s.radius > hi.z())
      continue;
    s.renewed = true;
    BodyRecord* b = s.body;
    if (b->dead || !b->inWorld) continue;
    world_->updateSingleAabb(b->body.get());
    for (ColliderRecord* r : b->triggers)
      if (r->objectInWorld && r->object->isActive()) world_->updateSingleAabb(r->object.get());
  }
}

void World::Step() {
  if (empty() && joints_.empty()) {
    ClearPairs();
    return;
  }
  syncingForStep_ = true;
  SyncScene(true);
  syncingForStep_ = false;
  staleBounds_.clear();  // the step renews every awake object's bounds
  aabbsStale_ = false;
  PrepareBodies();
  world_->stepSimulation(Time::fixedDeltaTime(), 0);
  WriteBack();
  CheckJointBreaks();
  CollectPairs();
}

// Bullet's bounds tree takes each new object next to the one nearest to it; fed a level's objects
// row by row it grows into a chain, and adding or removing one walks the whole chain. Rebuilt
// whenever it has doubled since the last rebuild, it stays balanced for a geometric total cost.
void World::BalanceBroadphase() {
  const int leaves = broadphase_->m_sets[0].m_leaves + broadphase_->m_sets[1].m_leaves;
  balancedLeaves_ = std::min(balancedLeaves_, leaves);  // objects left since
  if (leaves < kBalanceFrom || leaves < 2 * balancedLeaves_) return;
  for (btDbvt& set : broadphase_->m_sets) set.optimizeTopDown(kBalanceBottomUp);
  balancedLeaves_ = leaves;
}

// A crowd's objects go into the bounds trees together once every one is built.
bool World::BeginCrowd() {
  const bool crowd = arrivals_ >= kCrowdFrom;
  arrivals_ = 0;
  if (crowd) broadphase_->BeginCrowd();
  return crowd;
}

void World::EndCrowd() {
  if (broadphase_->EndCrowd()) balancedLeaves_ = broadphase_->m_sets[0].m_leaves + broadphase_->m_sets[1].m_leaves;
  BalanceBroadphase();
}

void World::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  // Bullet only tells the bodies that are awake; sleeping ones learn it here.
  for (auto& b : bodies_)
    if (b->body && b->useGravity && !b->kinematic) b->body->setGravity(ToBt(g));
}

void World::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  const uint32_t beforeA = layerMasks_[a], beforeB = layerMasks_[b];
  if (collide) {
    layerMasks_[a] |= bitB;
    layerMasks_[b] |= bitA;
  } else {
    layerMasks_[a] &= ~bitB;
    layerMasks_[b] &= ~bitA;
  }
  if (beforeA != layerMasks_[a] || beforeB != layerMasks_[b]) filtersDirty_ = true;
}

void World::ResetLayerCollisions() {
  layerMasks_.fill(~0u);
  filtersDirty_ = true;
}

}  // namespace wisp::physics_detail

namespace wisp {

using physics_detail::World;

void Physics::StepWorld() { World::Get().Step(); }
void Physics::DeliverReports() { World::Get().DispatchReports(); }

Vec3 Physics::gravity() { return World::Get().gravity(); }
void Physics::SetGravity(const Vec3& g) { World::Get().SetGravity(g); }
bool Physics::queriesHitTriggers() { return World::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World::Get().queriesHitTriggers = hit; }
void Physics::SyncTransforms() { World::Get().SyncAll(); }

void Physics::Simulate() {
  World& w = World::Get();
  w.Step();
  w.DispatchReports();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World::Get().SetLayerCollision(a, b, !ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (World::Get().CollisionMask(a) & (1u << b)) == 0;
}

}  // namespace wisp
