// Pairs and reports: in each step the touching pairs of colliders are read from Bullet's contact
// manifolds and marked among the pairs of the step before, which gives the enter, stay and exit
// reports; they are delivered in LoopPhase::PhysicsCallbacks. The manifolds Bullet tests are read
// right after their test, while they are at hand; a pair whose objects both sleep is not tested and
// goes on touching as it was, unless its manifold went. Each live pair holds a slot that its
// manifolds are tagged with, so a pair that goes on touching costs one read of its manifold at
// most; only the pairs that start or end are sorted, and the stays are the live pairs.
#include <algorithm>
#include <cassert>

#include "platform/physics/bullet_math.h"
#include "platform/physics/world.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/object.h"

namespace wisp::physics_detail {

namespace {

// A new pair starts once its shapes are this close (metres); it then lasts while Bullet keeps a
// contact point for it, which gives a little hysteresis against flicker at rest.
constexpr float kEnterDistance = 0.001f;

// How many manifolds ahead of the one being read the next are fetched.
constexpr int kManifoldsAhead = 16;

uint64_t PairKey(const ColliderRecord* a, const ColliderRecord* b) {
  return (static_cast<uint64_t>(a->id) << 32) | b->id;
}

bool KeyBelow(const OrderedPair& p, uint64_t key) { return p.key < key; }
bool ExitBefore(const OrderedPair& x, const OrderedPair& y) { return x.key < y.key; }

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
// answer is kept on the collider's record until a component joins or leaves its object or its
// body's, or the collider changes body: a crowd of triggers resting on the floor asks it thousands
// of times a step. A changed answer is noted: the pairs kept as quiet may then be heard.
bool hearingChanged = false;

bool HearsStays(ColliderRecord& rec) {
  const uint64_t changes = Object::componentChanges();
  const uint32_t bodyId = rec.body ? rec.body->id : 0;
  const bool sameBody = rec.staysBodyId == bodyId && rec.staysCheckedAt != ~0ull;
  if (sameBody && rec.staysCheckedAt == changes) return rec.hearsStays;
  // No callback runs meanwhile, so the objects are looked at directly.
  const Object* own = rec.owner;
  const Object* body = rec.body ? rec.body->owner : nullptr;
  if (sameBody && own->componentsChangedAt() <= rec.staysCheckedAt &&
      (!body || body->componentsChangedAt() <= rec.staysCheckedAt)) {
    rec.staysCheckedAt = changes;  // the change was on other objects
    return rec.hearsStays;
  }
  bool hears = false;
  for (const Object* o : {own, body != own ? body : nullptr}) {
    if (o)
      for (const auto& comp : o->components()) hears = hears || HearsStay(*comp);
  }
  if (rec.staysCheckedAt != ~0ull && hears != rec.hearsStays) hearingChanged = true;
  rec.staysCheckedAt = changes;
  rec.staysBodyId = bodyId;
  rec.hearsStays = hears;
  return hears;
}

bool AnyHearsStay(const Ref<Collider>& receiver) {
  const Collider* c = receiver.get();
  ColliderRecord* rec = c ? World::RecordOf(*c) : nullptr;
  return rec && HearsStays(*rec);  // one no longer live is told nothing
}

Report Simple(Report::Kind kind, const Ref<Collider>& a, const Ref<Collider>& b) {
  Report r;
  r.kind = kind;
  r.a = a;
  r.b = b;
  return r;
}

bool Live(const Ref<Collider>& c) {
  const Collider* p = c.get();
  return p && World::RecordOf(*p) && !DestroyPending(p->gameObject());
}

// Tells both sides of a pair about each other; a callback may end either collider on the way.
void DeliverPair(Report::Kind kind, const Ref<Collider>& a, const Ref<Collider>& b, const CollisionRecords* records) {
  using Kind = Report::Kind;
  auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other, const Collision& record) {
    if (kind == Kind::TriggerStay && !AnyHearsStay(self)) return;
    if (!Live(self) || !Live(other)) return;
    auto call = [&](Component& c) {
      if (kind == Kind::TriggerStay && !HearsStay(c)) return;
      Collider* o = other.get();
      if (!o) return;
      switch (kind) {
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
  side(a, b, records ? records->forA : kNone);
  side(b, a, records ? records->forB : kNone);
}

// A manifold is tagged with the slot of the live pair it belongs to (plus one, so that Bullet's
// zero means none) and the slot's generation. Bullet builds a manifold with both at zero and its
// own pipeline never touches them. One met in a test that no live pair holds is marked as met.
// Only a live pair's own manifold carries its tag: a pair that ends or takes another manifold
// takes the tag off the one it held, and a manifold given back is first let go by its pair, so
// the one it held is never a freed one.
void Tag(btPersistentManifold& m, uint32_t slot, uint32_t generation) {
  m.m_companionIdA = static_cast<int>(slot + 1);
  m.m_companionIdB = static_cast<int>(generation);
}
constexpr int kMetUntagged = -1;
bool NeverMet(const btPersistentManifold& m) { return m.m_companionIdA == 0 && m.m_companionIdB == 0; }
void Untag(btPersistentManifold& m) {
  m.m_companionIdA = 0;
  m.m_companionIdB = kMetUntagged;
}

// Bullet's predictive manifolds, made for fast bodies before the tests and dropped at the next step.
struct PredictiveManifolds : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::m_predictiveManifolds;
};
int PredictiveCount(const btDiscreteDynamicsWorld& world) {
  return (world.*(&PredictiveManifolds::m_predictiveManifolds)).size();
}

World* tester = nullptr;  // the world whose dispatcher calls World::NearCallback

}  // namespace

bool World::SeeTagged(const btPersistentManifold& m) {
  const uint32_t slot = static_cast<uint32_t>(m.m_companionIdA) - 1;
  if (slot >= pairSlots_.size()) return false;
  PairSlot& s = pairSlots_[slot];
  if (s.generation != static_cast<uint32_t>(m.m_companionIdB)) return false;
  s.seenStep = pairStep_;
  return true;
}

uint32_t World::SeeLive(uint32_t id0, uint32_t id1) {
  const uint64_t key = id0 < id1 ? (static_cast<uint64_t>(id0) << 32) | id1 : (static_cast<uint64_t>(id1) << 32) | id0;
  const uint32_t slot = pairIndex_.Find(key);
  if (slot != PairIndex::kAbsent) pairSlots_[slot].seenStep = pairStep_;
  return slot;
}

void World::AddNewPair(ColliderRecord* a, ColliderRecord* b, btPersistentManifold* m, bool tag) {
  if (!a || !b || a == b) return;
  if (a->id > b->id) std::swap(a, b);
  newPairs_.push_back({PairKey(a, b), static_cast<uint32_t>(newPairs_.size()), a, b, m, tag});
}

// A manifold of a compound body: each contact point names the two parts it joins.
void World::SeeParts(btPersistentManifold& m) {
  for (int p = 0; p < m.getNumContacts(); ++p) {
    const btManifoldPoint& pt = m.getContactPoint(p);
    ColliderRecord* a = ColliderOf(m.getBody0(), pt.m_index0);
    ColliderRecord* b = ColliderOf(m.getBody1(), pt.m_index1);
    if (!a || !b || a == b || SeeLive(a->id, b->id) != PairIndex::kAbsent) continue;
    if (pt.getDistance() <= kEnterDistance) AddNewPair(a, b, &m, false);
  }
}

// A manifold without a valid tag: one of a pair that may start, a live pair's manifold made anew
// (its objects were rebuilt), or a compound's.
void World::SeeUntagged(btPersistentManifold& m) {
  const btCollisionObject* o0 = m.getBody0();
  const btCollisionObject* o1 = m.getBody1();
  if (IsCompound(o0) || IsCompound(o1)) {
    SeeParts(m);
    return;
  }
  const auto id0 = static_cast<uint32_t>(o0->getUserIndex3()), id1 = static_cast<uint32_t>(o1->getUserIndex3());
  if (id0 == 0 || id1 == 0 || id0 == id1) return;
  const uint32_t live = SeeLive(id0, id1);
  if (live != PairIndex::kAbsent) {
    TagLive(m, live);
    return;
  }
  const int points = m.getNumContacts();
  float distance = m.getContactPoint(0).getDistance();
  for (int p = 1; p < points; ++p) distance = std::min(distance, m.getContactPoint(p).getDistance());
  if (distance <= kEnterDistance) AddNewPair(ColliderOf(o0, -1), ColliderOf(o1, -1), &m, true);
}

void World::BeginPairStep() {
  ++pairStep_;
  pairStepBegun_ = true;
  newPairs_.clear();
  emptied_.clear();
  testedCompound_ = false;
  firstMet_ = 0;
}

// Bullet tests a pair only when one of its objects is awake; the others keep their manifolds and
// contact points as they were. The tested ones are read here, right after their test. The test is
// made as Bullet's own near callback makes it, but for asking once, not twice, whether the pair is
// to be tested: that reads both objects, which are seldom still in the cache.
void World::InstallNearCallback() {
  tester = this;
  dispatcher_->setNearCallback(&World::NearCallback);
  dispatcher_->WatchReleases([](void* world, btPersistentManifold& m) { static_cast<World*>(world)->ReleasingManifold(m); }, this);
}

void World::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  World& world = *tester;
  if (!world.pairStepBegun_) world.BeginPairStep();
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!dispatcher.needsCollision(o0, o1)) return;
  const btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  btManifoldResult result(&w0, &w1);
  if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
  } else {
    const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(o0, o1, info, &result);
    info.m_timeOfImpact = std::min(info.m_timeOfImpact, toi);
  }
  // A pair of two simple shapes has one manifold, the one its test wrote to.
  btPersistentManifold* only = IsCompound(o0) || IsCompound(o1) ? nullptr : result.getPersistentManifold();
  if (only) {
    world.SeeTested(*only);
    return;
  }
  world.tested_.resize(0);
  pair.m_algorithm->getAllContactManifolds(world.tested_);
  for (int i = 0; i < world.tested_.size(); ++i) world.SeeTested(*world.tested_[i]);
}

void World::SeeTested(btPersistentManifold& m) {
  if (NeverMet(m)) {
    // Made anew: if a live pair's manifold lay at this address, that one went.
    ++firstMet_;
    m.m_companionIdB = kMetUntagged;
    LoseManifold(&m);
  }
  // Tagged: its live pair goes on, or it lost its points (never one of a compound's).
  if (m.m_companionIdA > 0) {
    const uint32_t slot = static_cast<uint32_t>(m.m_companionIdA) - 1;
    assert(slot < pairSlots_.size() && pairSlots_[slot].generation == static_cast<uint32_t>(m.m_companionIdB));
    if (m.getNumContacts() != 0) pairSlots_[slot].seenStep = pairStep_;
    else emptied_.push_back(slot);
    return;
  }
  if (IsCompound(m.getBody0()) || IsCompound(m.getBody1())) {
    testedCompound_ = true;  // its live pairs are not named by it: the collection reads them all
    return;
  }
  if (m.getNumContacts() != 0) SeeUntagged(m);
}

// Bullet gives a manifold back when its pair's bounds part or an object is taken out. A live
// pair's lets go of it here, so that no freed manifold is held; the collection then looks at
// whether the pair ends.
void World::ReleasingManifold(btPersistentManifold& m) {
  if (m.m_companionIdA > 0) {
    const uint32_t slot = LetGo(&m);
    if (slot != PairIndex::kAbsent) releasedSlots_.push_back(slot);
    return;
  }
  // A query's probe is no collider's object (its index is Bullet's -1).
  const btCollisionObject* o0 = m.getBody0();
  const btCollisionObject* o1 = m.getBody1();
  const bool pairable = o0 && o1 && o0->getUserIndex() >= 0 && o1->getUserIndex() >= 0;
  if (partsPairs_ > 0 && pairable && (IsCompound(o0) || IsCompound(o1))) releasedUnnamed_ = true;
}

// Outside the tests Bullet makes only predictive manifolds, and nothing but the tests changes a
// manifold's points; a manifold that goes is one of a pair whose objects were taken out, or whose
// bounds parted. So with the live pairs whose manifolds went, the tested ones tell every change.
bool World::TestedTellAll(bool forgottenDropped) {
  const bool known = manifoldsKnown_ && pairStepBegun_ && !testedCompound_ && !forgottenDropped &&
                     PredictiveCount(*world_) == 0;
  // The compound parts' pairs are not named by their manifolds: one made anew may stand for one
  // of them that went.
  return TakeReleased() && known && (partsPairs_ == 0 || firstMet_ == 0);
}

// The live pairs whose manifolds were given back since the last collection are among those that
// may end. A compound's manifold given back may have been one of its parts' pairs': those are
// then not all named.
bool World::TakeReleased() {
  emptied_.insert(emptied_.end(), releasedSlots_.begin(), releasedSlots_.end());
  releasedSlots_.clear();
  const bool named = !releasedUnnamed_;
  releasedUnnamed_ = false;
  return named;
}

uint32_t World::LetGo(const btPersistentManifold* m) {
  const uint64_t key = reinterpret_cast<uintptr_t>(m);
  const uint32_t slot = pairsByManifold_.Find(key);
  if (slot == PairIndex::kAbsent) return slot;
  pairsByManifold_.Erase(key);
  if (pairs_[slot].manifold == m) pairs_[slot].manifold = nullptr;
  return slot;
}

void World::LoseManifold(const btPersistentManifold* m) {
  const uint32_t slot = LetGo(m);
  if (slot != PairIndex::kAbsent) emptied_.push_back(slot);
}

void World::TagLive(btPersistentManifold& m, uint32_t slot) {
  Tag(m, slot, pairSlots_[slot].generation);
  LivePair& pair = pairs_[slot];
  if (pair.manifold == &m) return;
  if (pair.manifold) {
    Untag(*pair.manifold);
    pairsByManifold_.Erase(reinterpret_cast<uintptr_t>(pair.manifold));
  }
  LoseManifold(&m);  // another live pair's went, and this one took its place
  pair.manifold = &m;
  pairsByManifold_.Insert(reinterpret_cast<uintptr_t>(&m), slot);
}

// Every manifold, read after the step: a manifold tagged with its live pair marks it at the cost of
// one read; the others are looked at closely.
void World::SeeAllManifolds() {
  newPairs_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  btPersistentManifold* const* all = dispatcher_->getInternalManifoldPointer();
  for (int i = 0; i < manifolds; ++i) {
    // The manifolds lie far apart in memory and the step before has left few of them in the
    // cache: the one read of each (point count and tag share a cache line) is asked for ahead.
    if (i + kManifoldsAhead < manifolds) __builtin_prefetch(&all[i + kManifoldsAhead]->m_companionIdA);
    btPersistentManifold& m = *all[i];
    if (m.getNumContacts() != 0 && !SeeTagged(m)) SeeUntagged(m);
  }
  ListExits();
}

// Bullet's manifolds persist while their objects' bounds overlap and keep their contact points
// while both objects sleep. When the step's tests tell every change, a live pair whose manifold was
// not tested goes on touching, and only those whose tested manifold lost its points end; otherwise
// every manifold is read. The live pairs stay in key order, so the reports come in the same order
// whatever order Bullet keeps its manifolds in: the few pairs that start or end in a step are sorted
// and mended into the list, and the stays are read from it when delivered.
void World::CollectPairs() {
  if (staysPending_) KeepPendingStays();
  const bool forgottenDropped = !forgotten_.empty();
  if (forgottenDropped) DropForgottenPairs();
  const bool tellAll = TestedTellAll(forgottenDropped);
  if (!pairStepBegun_) BeginPairStep();
  if (tellAll) ListEmptiedExits();
  else SeeAllManifolds();
  pairStepBegun_ = false;
  manifoldsKnown_ = true;  // releases are followed from here on
  if (newPairs_.size() > 1) {
    // Several points of one pair of compound parts: the first that came close enough.
    std::sort(newPairs_.begin(), newPairs_.end(),
              [](const NewPair& x, const NewPair& y) { return x.key != y.key ? x.key < y.key : x.found < y.found; });
    newPairs_.erase(std::unique(newPairs_.begin(), newPairs_.end(),
                                [](const NewPair& x, const NewPair& y) { return x.key == y.key; }),
                    newPairs_.end());
  }

  // The step's exits and enters, in key order; then the list is mended.
  entered_.clear();
  size_t n = 0;
  for (const OrderedPair& gone : exits_) {
    for (; n < newPairs_.size() && newPairs_[n].key < gone.key; ++n) Enter(newPairs_[n]);
    Exit(gone);
  }
  for (; n < newPairs_.size(); ++n) Enter(newPairs_[n]);
  RemoveExits();
  MergeEntered();

  const uint64_t listeners = ListenerVersion();
  if (listeners != reportsChanges_) {
    for (Report& r : reports_) r.quiet = false;  // stays of an earlier step wait for delivery
    reportsChanges_ = listeners;
    RequietPairs();
  }
  staysPending_ = true;
  collectedStep_ = pairStep_;
  collectedReports_ = reports_.size();
}

// A component came or went, or a collider changed body: the pairs kept as quiet are looked at
// again if any collider that was asked before now answers otherwise. Asking each collider once
// costs far less than asking both sides of every pair.
void World::RequietPairs() {
  for (const auto& c : colliders_)
    if (c->staysCheckedAt != ~0ull) HearsStays(*c);
  if (!hearingChanged) return;
  hearingChanged = false;
  loudPairs_ = 0;
  for (OrderedPair& p : pairOrder_) {
    if (p.trigger) p.quiet = Quiet(pairs_[p.slot]);
    loudPairs_ += !p.quiet;
  }
}

// The live pairs no manifold named this step, in key order.
void World::ListExits() {
  exits_.clear();
  for (uint32_t slot = 0; slot < pairSlots_.size(); ++slot) {
    const uint32_t seen = pairSlots_[slot].seenStep;
    if (seen != pairStep_ && seen != PairSlot::kFree) exits_.push_back({pairs_[slot].key, slot});
  }
  std::sort(exits_.begin(), exits_.end(), ExitBefore);
}

// The live pairs whose tested manifold lost its points, in key order.
void World::ListEmptiedExits() {
  exits_.clear();
  for (const uint32_t slot : emptied_) {
    const uint32_t seen = pairSlots_[slot].seenStep;
    if (seen != pairStep_ && seen != PairSlot::kFree) exits_.push_back({pairs_[slot].key, slot});
  }
  std::sort(exits_.begin(), exits_.end(), ExitBefore);
  exits_.erase(std::unique(exits_.begin(), exits_.end(), [](const OrderedPair& x, const OrderedPair& y) { return x.key == y.key; }),
               exits_.end());
}

void World::Enter(const NewPair& fresh) {
  const bool trigger = fresh.a->builtTrigger || fresh.b->builtTrigger;
  if (trigger) PushReport(Simple(Report::Kind::TriggerEnter, fresh.a->component, fresh.b->component), fresh.key);
  else AddCollisionReport(Report::Kind::CollisionEnter, *fresh.a, *fresh.b, fresh.manifold);
  const uint32_t slot = OpenPair(fresh, trigger);
  if (fresh.tag) TagLive(*fresh.manifold, slot);
  entered_.push_back({fresh.key, slot, trigger, !trigger || Quiet(pairs_[slot])});
}

void World::Exit(const OrderedPair& gone) {
  const LivePair& pair = pairs_[gone.slot];
  if (pair.trigger) PushReport(Simple(Report::Kind::TriggerExit, pair.refA, pair.refB), pair.key);
  else AddCollisionReport(Report::Kind::CollisionExit, *pair.a, *pair.b, nullptr);
  ClosePair(gone.slot);
}

// Both lists are in key order: the pairs between two exits move down in one block each.
void World::RemoveExits() {
  if (exits_.empty()) return;
  auto out = std::lower_bound(pairOrder_.begin(), pairOrder_.end(), exits_.front().key, KeyBelow);
  auto in = out;
  for (const OrderedPair& gone : exits_) {
    auto at = std::lower_bound(in, pairOrder_.end(), gone.key, KeyBelow);
    loudPairs_ -= !at->quiet;
    out = std::move(in, at, out);
    in = at + 1;
  }
  out = std::move(in, pairOrder_.end(), out);
  pairOrder_.erase(out, pairOrder_.end());
}

// From the back, so that the pairs after each new one move up in one block.
void World::MergeEntered() {
  if (entered_.empty()) return;
  auto byKey = [](uint64_t key, const OrderedPair& p) { return key < p.key; };
  const size_t old = pairOrder_.size();
  pairOrder_.resize(old + entered_.size());
  auto end = pairOrder_.begin() + static_cast<std::ptrdiff_t>(old);
  auto out = pairOrder_.end();
  for (size_t j = entered_.size(); j-- > 0;) {
    loudPairs_ += !entered_[j].quiet;
    auto at = std::upper_bound(pairOrder_.begin(), end, entered_[j].key, byKey);
    out = std::move_backward(at, end, out);
    *--out = entered_[j];
    end = at;
  }
}

uint32_t World::OpenPair(const NewPair& fresh, bool trigger) {
  uint32_t slot;
  if (!freePairSlots_.empty()) {
    slot = freePairSlots_.back();
    freePairSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(pairs_.size());
    pairs_.emplace_back();
    pairSlots_.emplace_back();
  }
  pairs_[slot] = {fresh.key, fresh.a, fresh.b, fresh.a->component, fresh.b->component, pairStep_, trigger, !fresh.tag};
  partsPairs_ += !fresh.tag;
  pairSlots_[slot].seenStep = pairStep_;
  pairIndex_.Insert(fresh.key, slot);
  return slot;
}

void World::ClosePair(uint32_t slot) {
  const LivePair& pair = pairs_[slot];
  pairIndex_.Erase(pair.key);
  if (pair.manifold) {
    Untag(*pair.manifold);
    pairsByManifold_.Erase(reinterpret_cast<uintptr_t>(pair.manifold));
  }
  partsPairs_ -= pair.parts;
  pairs_[slot] = LivePair{};
  ++pairSlots_[slot].generation;  // a tag of it read after this (the full pass checks) is stale
  pairSlots_[slot].seenStep = PairSlot::kFree;
  freePairSlots_.push_back(slot);
}

bool World::Quiet(const LivePair& pair) { return !HearsStays(*pair.a) && !HearsStays(*pair.b); }

void World::ForgetPairsOf(const ColliderRecord& c) { forgotten_.push_back(c.id); }

void World::DropForgottenPairs() {
  std::sort(forgotten_.begin(), forgotten_.end());
  auto forgotten = [&](uint64_t id) { return std::binary_search(forgotten_.begin(), forgotten_.end(), static_cast<uint32_t>(id)); };
  size_t kept = 0;
  for (const OrderedPair& p : pairOrder_) {
    if (forgotten(p.key >> 32) || forgotten(p.key & 0xffffffffu)) {
      loudPairs_ -= !p.quiet;
      ClosePair(p.slot);
    } else {
      pairOrder_[kept++] = p;
    }
  }
  pairOrder_.resize(kept);
  forgotten_.clear();
}

void World::ClearPairs() {
  if (staysPending_) KeepPendingStays();
  for (const OrderedPair& p : pairOrder_) ClosePair(p.slot);
  pairOrder_.clear();
  loudPairs_ = 0;
  releasedSlots_.clear();
  releasedUnnamed_ = false;
  forgotten_.clear();
  manifoldsKnown_ = false;
}

// Only when a step is collected before the one before it was delivered: its stays then become
// reports, since this step changes the live pairs they are read from.
void World::KeepPendingStays() {
  staysPending_ = false;
  keptReports_.clear();
  size_t next = 0;
  auto keepStays = [&](uint64_t before) {
    for (; next < pairOrder_.size() && pairOrder_[next].key < before; ++next) {
      const OrderedPair& p = pairOrder_[next];
      const LivePair& pair = pairs_[p.slot];
      if (!p.trigger || pair.since == collectedStep_) continue;
      keptReports_.push_back(Simple(Report::Kind::TriggerStay, pair.refA, pair.refB));
      keptReports_.back().quiet = p.quiet;
    }
  };
  for (size_t i = 0; i < reports_.size(); ++i) {
    // Reports made since (joint breaks of the next step) come after all of them.
    keepStays(i < collectedReports_ ? reports_[i].key : ~0ull);
    keptReports_.push_back(reports_[i]);
  }
  keepStays(~0ull);
  for (Report& r : keptReports_) r.key = 0;  // before every stay of the next step
  reports_.swap(keptReports_);
}

void World::PushReport(Report r, uint64_t key) {
  r.key = key;
  reports_.push_back(r);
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
  PushReport(r, PairKey(&a, &b));
}

void World::DispatchReports() {
  if (reports_.empty() && !staysPending_) return;
  const bool stays = staysPending_;
  staysPending_ = false;
  delivering_.swap(reports_);
  deliveringCollisions_.swap(collisions_);
  reports_.clear();
  collectedReports_ = 0;
  collisionCount_ = 0;  // the records stay, for their room
  assert(loudPairs_ == static_cast<size_t>(std::count_if(pairOrder_.begin(), pairOrder_.end(),
                                                          [](const OrderedPair& p) { return !p.quiet; })));
  size_t next = stays ? 0 : pairOrder_.size();
  for (const Report& r : delivering_) {
    DeliverStays(next, r.key);
    Deliver(r);
  }
  DeliverStays(next, ~0ull);
  delivering_.clear();
}

// The live pairs in key order are the step's stays, but for those that entered in it. Stays nobody
// heard when they were collected are passed over while no component has come since; one that a
// callback on the way adds hears the stays that follow.
void World::DeliverStays(size_t& next, uint64_t before) {
  if (next == pairOrder_.size()) return;
  const auto from = pairOrder_.begin() + static_cast<std::ptrdiff_t>(next);
  const size_t end = static_cast<size_t>(std::lower_bound(from, pairOrder_.end(), before, KeyBelow) - pairOrder_.begin());
  if (loudPairs_ == 0 && reportsChanges_ == ListenerVersion()) {
    next = end;  // every one is quiet: nothing to read
    return;
  }
  while (next < end) {
    if (reportsChanges_ == ListenerVersion())
      while (next < end && pairOrder_[next].quiet) ++next;
    if (next == end) return;
    const OrderedPair& p = pairOrder_[next++];
    const LivePair& pair = pairs_[p.slot];
    if (!p.trigger || pair.since == collectedStep_) continue;
    const Ref<Collider> a = pair.refA, b = pair.refB;
    DeliverPair(Report::Kind::TriggerStay, a, b, nullptr);
  }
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
  // Nobody heard it when it was collected, and no component has come since.
  if (r.quiet && reportsChanges_ == ListenerVersion()) return;
  const bool collision = r.kind == Kind::CollisionEnter || r.kind == Kind::CollisionExit;
  DeliverPair(r.kind, r.a, r.b, collision ? &deliveringCollisions_[r.collision] : nullptr);
}

}  // namespace wisp::physics_detail
