// Pairs and reports: after each step the touching pairs of colliders are read from Bullet's
// contact manifolds and marked among the pairs of the step before, which gives the enter, stay
// and exit reports; they are delivered in LoopPhase::PhysicsCallbacks.
#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/world.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/object.h"

namespace wisp::physics_detail {

namespace {

// A new pair starts once its shapes are this close (metres); it then lasts while Bullet keeps a
// contact point for it, which gives a little hysteresis against flicker at rest.
constexpr float kEnterDistance = 0.001f;

uint64_t PairKey(const ColliderRecord* a, const ColliderRecord* b) {
  return (static_cast<uint64_t>(a->id) << 32) | b->id;
}

bool IsCompound(const btCollisionObject* o) { return (o->getUserIndex() & kFlagCompound) != 0; }

Vec3 VelocityOf(const ColliderRecord& c) {
  const BodyRecord* b = c.body;
  if (!b || !b->body) return Vec3(0);
  if (b->kinematic) return ToVec3(b->body->getLinearVelocity());
  // A body not prepared for this step slept at its start.
  return b->preparedStep == World::Get().stepCount() ? b->stepStartVelocity : Vec3(0);
}

// Fills a kept record in place: its list of contacts keeps its room from the steps before.
void FillRecord(Collision& c, ColliderRecord& self, ColliderRecord& other) {
  c.collider = other.component;
  c.rigidbody = other.body ? other.body->component : nullptr;
  c.gameObject = &other.component->gameObject();
  c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  c.impulse = Vec3(0);
  c.contacts.clear();
}

// Calls `f` on every component of `object`, including ones added meanwhile; stops if the object goes.
template <class F>
void ForEachComponent(const Ref<Object>& object, F&& f) {
  for (size_t i = 0;; ++i) {
    Object* o = object.get();
    if (!o || i >= o->components().size()) return;
    f(*o->components()[i]);
  }
}

// The objects that hear about a collider: its own, and its body's when that is another one.
std::pair<Ref<Object>, Ref<Object>> Receivers(const Collider& c) {
  Object& own = c.gameObject();
  const ColliderRecord* rec = World::RecordOf(c);
  Object* bodyObject = rec && rec->body ? &rec->body->component->gameObject() : nullptr;
  return {Ref<Object>(&own), Ref<Object>(bodyObject != &own ? bodyObject : nullptr)};
}

template <class F>
void Tell(const Collider& receiver, F&& f) {
  auto [own, body] = Receivers(receiver);
  ForEachComponent(own, f);
  if (body) ForEachComponent(body, f);
}

bool HearsStay(const Component& c) { return !c.type() || c.type()->hearsTriggerStay; }

// Whether a stay about the collider would reach any component that does something with it. The
// answer is kept on the collider's record until a component joins or leaves an object or the
// collider changes body: a crowd of triggers resting on the floor asks it thousands of times a step.
bool AnyHearsStay(const Ref<Collider>& receiver) {
  const Collider* c = receiver.get();
  ColliderRecord* rec = c ? World::RecordOf(*c) : nullptr;
  if (!rec) return false;  // not live: nothing is told
  const uint64_t changes = Object::componentChanges();
  const uint32_t bodyId = rec->body ? rec->body->id : 0;
  if (rec->staysCheckedAt == changes && rec->staysBodyId == bodyId) return rec->hearsStays;
  bool hears = false;
  auto [own, body] = Receivers(*c);
  for (const Ref<Object>& object : {own, body}) {
    if (const Object* o = object.get())
      for (const auto& comp : o->components()) hears = hears || HearsStay(*comp);
  }
  rec->staysCheckedAt = changes;
  rec->staysBodyId = bodyId;
  rec->hearsStays = hears;
  return hears;
}

Report Simple(Report::Kind kind, const ColliderRecord& a, const ColliderRecord& b) {
  Report r;
  r.kind = kind;
  r.a = a.component;
  r.b = b.component;
  return r;
}

bool Live(const Ref<Collider>& c) {
  const Collider* p = c.get();
  return p && World::RecordOf(*p) && !DestroyPending(p->gameObject());
}

}  // namespace

bool World::SeeLive(uint32_t id0, uint32_t id1) {
  const uint64_t key = id0 < id1 ? (static_cast<uint64_t>(id0) << 32) | id1 : (static_cast<uint64_t>(id1) << 32) | id0;
  const uint32_t slot = pairIndex_.Find(key);
  if (slot == PairIndex::kAbsent) return false;
  pairSeen_[slot] = pairStep_;
  return true;
}

void World::AddNewPair(ColliderRecord* a, ColliderRecord* b, const btPersistentManifold* m) {
  if (!a || !b || a == b) return;
  if (a->id > b->id) std::swap(a, b);
  newPairs_.push_back({PairKey(a, b), static_cast<uint32_t>(newPairs_.size()), a, b, m});
}

// A manifold of a compound body: each contact point names the two parts it joins.
void World::SeeParts(const btPersistentManifold& m) {
  for (int p = 0; p < m.getNumContacts(); ++p) {
    const btManifoldPoint& pt = m.getContactPoint(p);
    ColliderRecord* a = ColliderOf(m.getBody0(), pt.m_index0);
    ColliderRecord* b = ColliderOf(m.getBody1(), pt.m_index1);
    if (!a || !b || a == b || SeeLive(a->id, b->id)) continue;
    if (pt.getDistance() <= kEnterDistance) AddNewPair(a, b, &m);
  }
}

// Bullet's manifolds persist while their objects' bounds overlap and keep their contact points
// while both objects sleep; each touching pair of colliders is looked up among the live ones by
// the ids its objects carry. The live pairs stay sorted by key, so the reports come in the same
// order whatever order Bullet keeps its manifolds in; only the pairs new this step are sorted.
void World::CollectPairs() {
  if (!forgotten_.empty()) DropForgottenPairs();
  ++pairStep_;
  newPairs_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (IsCompound(o0) || IsCompound(o1)) {
      SeeParts(*m);
      continue;
    }
    const auto id0 = static_cast<uint32_t>(o0->getUserIndex3()), id1 = static_cast<uint32_t>(o1->getUserIndex3());
    if (id0 == 0 || id1 == 0 || id0 == id1 || SeeLive(id0, id1)) continue;
    float distance = m->getContactPoint(0).getDistance();
    for (int p = 1; p < points; ++p) distance = std::min(distance, m->getContactPoint(p).getDistance());
    if (distance <= kEnterDistance) AddNewPair(ColliderOf(o0, -1), ColliderOf(o1, -1), m);
  }
  if (!newPairs_.empty()) {
    // Several points of one pair of compound parts: the first that came close enough.
    std::sort(newPairs_.begin(), newPairs_.end(),
              [](const NewPair& x, const NewPair& y) { return x.key != y.key ? x.key < y.key : x.found < y.found; });
    newPairs_.erase(std::unique(newPairs_.begin(), newPairs_.end(),
                                [](const NewPair& x, const NewPair& y) { return x.key == y.key; }),
                    newPairs_.end());
  }

  auto enter = [&](const NewPair& fresh) {
    const bool trigger = fresh.a->builtTrigger || fresh.b->builtTrigger;
    if (trigger) reports_.push_back(Simple(Report::Kind::TriggerEnter, *fresh.a, *fresh.b));
    else AddCollisionReport(Report::Kind::CollisionEnter, *fresh.a, *fresh.b, fresh.manifold);
    return LivePair{fresh.key, fresh.a, fresh.b, fresh.a->component, fresh.b->component, trigger};
  };
  // One pass in key order over the live pairs and the new ones: stays, exits and enters.
  const uint64_t listeners = ListenerVersion();
  if (listeners != reportsChanges_) {
    for (Report& r : reports_) r.quiet = false;  // stays of an earlier step wait for delivery
    reportsChanges_ = listeners;
  }
  std::vector<LivePair>& next = nextPairs_;
  next.clear();
  bool changed = !newPairs_.empty();
  size_t n = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    LivePair& live = pairs_[i];
    for (; n < newPairs_.size() && newPairs_[n].key < live.key; ++n) next.push_back(enter(newPairs_[n]));
    const Report::Kind kind = pairSeen_[i] == pairStep_ ? Report::Kind::TriggerStay : Report::Kind::TriggerExit;
    if (live.trigger) reports_.push_back({kind, kind == Report::Kind::TriggerStay && Quiet(live), 0, live.refA, live.refB, {}, 0});
    if (kind == Report::Kind::TriggerExit) {
      if (!live.trigger) AddCollisionReport(Report::Kind::CollisionExit, *live.a, *live.b, nullptr);
      changed = true;
      continue;
    }
    next.push_back(live);
  }
  for (; n < newPairs_.size(); ++n) next.push_back(enter(newPairs_[n]));
  if (!changed) return;
  pairs_.swap(next);
  IndexPairs();
}

bool World::Quiet(LivePair& pair) {
  if (pair.quietAt != reportsChanges_) {
    pair.quiet = !AnyHearsStay(pair.refA) && !AnyHearsStay(pair.refB);
    pair.quietAt = reportsChanges_;
  }
  return pair.quiet;
}

void World::IndexPairs() {
  pairSeen_.assign(pairs_.size(), 0);  // no step is numbered 0
  pairIndex_.Clear(pairs_.size());
  for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_.Insert(pairs_[i].key, static_cast<uint32_t>(i));
}

void World::ForgetPairsOf(const ColliderRecord& c) { forgotten_.push_back(c.id); }

void World::DropForgottenPairs() {
  std::sort(forgotten_.begin(), forgotten_.end());
  auto forgotten = [&](uint64_t id) { return std::binary_search(forgotten_.begin(), forgotten_.end(), static_cast<uint32_t>(id)); };
  const size_t before = pairs_.size();
  std::erase_if(pairs_, [&](const LivePair& p) { return forgotten(p.key >> 32) || forgotten(p.key & 0xffffffffu); });
  forgotten_.clear();
  if (pairs_.size() != before) IndexPairs();
}

void World::ClearPairs() {
  pairs_.clear();
  pairSeen_.clear();
  forgotten_.clear();
  pairIndex_.Clear(0);
}

void World::AddCollisionReport(Report::Kind kind, ColliderRecord& a, ColliderRecord& b,
                               const btPersistentManifold* manifold) {
  Report r;
  r.kind = kind;
  r.a = a.component;
  r.b = b.component;
  r.collision = static_cast<uint32_t>(collisionCount_);
  if (collisionCount_ == collisions_.size()) collisions_.emplace_back();
  CollisionRecords& records = collisions_[collisionCount_++];
  Collision& forA = records.forA;
  Collision& forB = records.forB;
  FillRecord(forA, a, b);
  FillRecord(forB, b, a);
  if (manifold) {
    // Bullet's normal points from body 1 towards body 0.
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      ColliderRecord* c0 = ColliderOf(manifold->getBody0(), pt.m_index0);
      ColliderRecord* c1 = ColliderOf(manifold->getBody1(), pt.m_index1);
      const bool aIsFirst = c0 == &a && c1 == &b;
      if (!aIsFirst && !(c0 == &b && c1 == &a)) continue;
      const Vec3 towardsA = ToVec3(pt.m_normalWorldOnB) * (aIsFirst ? 1.0f : -1.0f);
      const Vec3 point = ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      const float impulse = pt.getAppliedImpulse();
      forA.contacts.push_back({point, towardsA, pt.getDistance(), a.component, b.component});
      forB.contacts.push_back({point, -towardsA, pt.getDistance(), b.component, a.component});
      forA.impulse += towardsA * impulse;
      forB.impulse -= towardsA * impulse;
    }
  }
  reports_.push_back(r);
}

void World::DispatchReports() {
  if (reports_.empty()) return;
  delivering_.swap(reports_);
  deliveringCollisions_.swap(collisions_);
  reports_.clear();
  collisionCount_ = 0;  // the records stay, for their room
  for (const Report& r : delivering_) Deliver(r);
  delivering_.clear();
}

void World::Deliver(const Report& r) {
  using Kind = Report::Kind;
  if (r.kind == Kind::JointBreak) {
    Joint* joint = r.joint.get();
    if (!joint || DestroyPending(joint->gameObject())) return;
    const float force = r.breakForce;
    ForEachComponent(Ref<Object>(&joint->gameObject()), [&](Component& c) { c.OnJointBreak(force); });
    if (Joint* still = r.joint.get()) Destroy(*still);
    return;
  }
  // Each side hears about the other; a callback may end either collider on the way.
  // Nobody heard it when it was collected, and no component has come since.
  if (r.quiet && reportsChanges_ == ListenerVersion()) return;
  auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other, const Collision& record) {
    if (r.kind == Kind::TriggerStay && !AnyHearsStay(self)) return;
    if (!Live(self) || !Live(other)) return;
    auto call = [&](Component& c) {
      if (r.kind == Kind::TriggerStay && !HearsStay(c)) return;
      Collider* o = other.get();
      if (!o) return;
      switch (r.kind) {
        case Kind::TriggerEnter: c.OnTriggerEnter(*o); break;
        case Kind::TriggerStay: c.OnTriggerStay(*o); break;
        case Kind::TriggerExit: c.OnTriggerExit(*o); break;
        case Kind::CollisionEnter: c.OnCollisionEnter(record); break;
        case Kind::CollisionExit: c.OnCollisionExit(record); break;
        case Kind::JointBreak: break;
      }
    };
    Tell(*self, call);
  };
  static const Collision kNone;
  const bool collision = r.kind == Kind::CollisionEnter || r.kind == Kind::CollisionExit;
  const CollisionRecords* records = collision ? &deliveringCollisions_[r.collision] : nullptr;
  side(r.a, r.b, records ? records->forA : kNone);
  side(r.b, r.a, records ? records->forB : kNone);
}

}  // namespace wisp::physics_detail
