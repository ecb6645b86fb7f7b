// Pairs and reports: after each step the touching pairs of colliders are read from Bullet's
// contact manifolds and compared with the pairs of the step before, which gives the enter, stay
// and exit reports; they are delivered in LoopPhase::PhysicsCallbacks.
#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/world.h"
#include "platform/scene/object.h"

namespace wisp::physics_detail {

namespace {

// A new pair starts once its shapes are this close (metres); it then lasts while Bullet keeps a
// contact point for it, which gives a little hysteresis against flicker at rest.
constexpr float kEnterDistance = 0.001f;

struct Candidate {
  uint64_t key;
  ColliderRecord* a;
  ColliderRecord* b;
  float distance;
  const btPersistentManifold* manifold;
};

uint64_t PairKey(const ColliderRecord* a, const ColliderRecord* b) {
  return (static_cast<uint64_t>(a->id) << 32) | b->id;
}

bool IsCompound(const btCollisionObject* o) { return (o->getUserIndex() & kFlagCompound) != 0; }

Vec3 VelocityOf(const ColliderRecord& c) {
  const BodyRecord* b = c.body;
  if (!b || !b->body) return Vec3(0);
  return b->kinematic ? ToVec3(b->body->getLinearVelocity()) : b->stepStartVelocity;
}

Collision RecordFor(ColliderRecord& self, ColliderRecord& other) {
  Collision c;
  c.collider = other.component;
  c.rigidbody = other.body ? other.body->component : nullptr;
  c.gameObject = &other.component->gameObject();
  c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  return c;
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

void World::CollectPairs() {
  static thread_local std::vector<Candidate> candidates;
  candidates.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    auto add = [&](ColliderRecord* a, ColliderRecord* b, float distance) {
      if (!a || !b || a == b) return;
      if (a->id > b->id) std::swap(a, b);
      candidates.push_back({PairKey(a, b), a, b, distance, m});
    };
    if (!IsCompound(o0) && !IsCompound(o1)) {
      float distance = m->getContactPoint(0).getDistance();
      for (int p = 1; p < points; ++p) distance = std::min(distance, m->getContactPoint(p).getDistance());
      add(ColliderOf(o0, -1), ColliderOf(o1, -1), distance);
    } else {
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        add(ColliderOf(o0, pt.m_index0), ColliderOf(o1, pt.m_index1), pt.getDistance());
      }
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& x, const Candidate& y) { return x.key < y.key; });

  std::vector<LivePair>& next = nextPairs_;
  next.clear();
  size_t k = 0;
  for (size_t i = 0; i < candidates.size();) {
    Candidate cand = candidates[i];
    for (++i; i < candidates.size() && candidates[i].key == cand.key; ++i)
      cand.distance = std::min(cand.distance, candidates[i].distance);
    for (; k < pairs_.size() && pairs_[k].key < cand.key; ++k) {
      const LivePair& gone = pairs_[k];
      if (gone.trigger) reports_.push_back(Simple(Report::Kind::TriggerExit, *gone.a, *gone.b));
      else AddCollisionReport(Report::Kind::CollisionExit, *gone.a, *gone.b, nullptr);
    }
    const bool trigger = cand.a->builtTrigger || cand.b->builtTrigger;
    const bool known = k < pairs_.size() && pairs_[k].key == cand.key;
    if (known) {
      ++k;
      if (trigger) reports_.push_back(Simple(Report::Kind::TriggerStay, *cand.a, *cand.b));
    } else {
      if (cand.distance > kEnterDistance) continue;
      if (trigger) reports_.push_back(Simple(Report::Kind::TriggerEnter, *cand.a, *cand.b));
      else AddCollisionReport(Report::Kind::CollisionEnter, *cand.a, *cand.b, cand.manifold);
    }
    next.push_back({cand.key, cand.a, cand.b, trigger});
  }
  for (; k < pairs_.size(); ++k) {
    const LivePair& gone = pairs_[k];
    if (gone.trigger) reports_.push_back(Simple(Report::Kind::TriggerExit, *gone.a, *gone.b));
    else AddCollisionReport(Report::Kind::CollisionExit, *gone.a, *gone.b, nullptr);
  }
  pairs_.swap(next);
}

void World::ForgetPairsOf(const ColliderRecord& c) {
  std::erase_if(pairs_, [&](const LivePair& p) { return p.a == &c || p.b == &c; });
}

void World::AddCollisionReport(Report::Kind kind, ColliderRecord& a, ColliderRecord& b,
                               const btPersistentManifold* manifold) {
  Report r;
  r.kind = kind;
  r.a = a.component;
  r.b = b.component;
  r.forA = RecordFor(a, b);
  r.forB = RecordFor(b, a);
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
      r.forA.contacts.push_back({point, towardsA, pt.getDistance(), a.component, b.component});
      r.forB.contacts.push_back({point, -towardsA, pt.getDistance(), b.component, a.component});
      r.forA.impulse += towardsA * impulse;
      r.forB.impulse -= towardsA * impulse;
    }
  }
  reports_.push_back(std::move(r));
}

void World::DispatchReports() {
  if (reports_.empty()) return;
  delivering_.swap(reports_);
  reports_.clear();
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
  auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other, const Collision& record) {
    if (!Live(self) || !Live(other)) return;
    auto call = [&](Component& c) {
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
  side(r.a, r.b, r.forA);
  side(r.b, r.a, r.forB);
}

}  // namespace wisp::physics_detail
