// The physics world behind the components: the Bullet world, the records that tie Bullet objects
// to components, the sync before and after each step, pair tracking and the reports. Internal to
// platform/physics; game code uses physics.h.
//
// Bullet objects are built lazily: enabling a component only records it, and the next sync (the
// step, or a query) builds what is missing from the components' current fields. Solid colliders
// under a body are children of that body's shape; static solids and every trigger have a Bullet
// object of their own (a trigger under a body follows its transform, and sleeps while the body
// sleeps unless something was placed near it).
//
// A step looks only at the bodies it must: those listed for it (given forces or moves, woken or
// placed by code, awake in the step before) are prepared, and those Bullet names through their
// motion states after the step, with those code moved, are written back. Sleeping bodies nobody
// touched cost nothing but the field checks of the sync.
//
// The records, the Bullet objects and shapes made for them, and Bullet's contact data lie in slabs
// of their own (slab_pool.h, pooled_dispatcher.h), so passes over thousands of them read memory in
// order; the sync reads a dense list of the transforms of all of them, and a record only when its
// transform moved or its component changed.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/broadphase_upkeep.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/pair_index.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/pooled_dispatcher.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/slab_pool.h"
#include "platform/scene/object.h"

namespace wisp::physics_detail {

// Bits in btCollisionObject::getUserIndex(), read by the pair filter and the pair tracking;
// getUserIndex2() is the body's record id (0 for static objects); getUserIndex3() is the id of
// the collider the object's shape stands for (0 for none, and for a compound of several).
enum ObjectFlag : int { kFlagHasBody = 1, kFlagDynamic = 2, kFlagTrigger = 4, kFlagCompound = 8 };

struct BodyRecord;
struct JointRecord;

struct ColliderRecord {
  Collider* component = nullptr;
  const Transform* transform = nullptr;  // the component's
  const Object* owner = nullptr;         // the component's object
  BodyRecord* body = nullptr;  // the attached body, null when static
  // What the write-back and each step's preparation read of a trigger riding on a body, at the
  // front: its object, and in its body's pivot frame where it rides.
  Pooled<btCollisionObject> object;  // static solids and triggers
  bool objectInWorld = false;
  bool placedSinceStep = false;  // a trigger on a body placed or rebuilt since the last step
  // localToPivot is worked out for a part when its body's shape is built, and for a trigger riding
  // on a body when it follows the body (offsetKnown, until it is placed by code).
  bool offsetKnown = false;
  float reach = 0;  // the farthest its shape reaches from its pose's origin, m
  btTransform localToPivot = btTransform::getIdentity();
  // Whether any component on its objects hears stays, as of Object::componentChanges() and body.
  uint64_t staysCheckedAt = ~0ull;
  uint32_t staysBodyId = 0;
  bool hearsStays = false;

  ShapeDesc builtDesc;
  Vec3 builtCenter{0};
  int layer = 0;
  bool inCompound = false;     // a solid child of body's shape
  bool needsAttach = true;     // find the attached body again
  bool needsShape = true;      // rebuild the Bullet shape
  bool builtTrigger = false;

  uint32_t id = 0;
  size_t slot = 0;  // index in World::colliders_ and World::colliderWatch_
  int64_t changedAt = -1;  // index in World::changedColliders_, while a field change waits
  Pooled<btCollisionShape> shape;
  std::vector<Vec3> builtPoints;
  Vec3 builtScale{1};
  // The transforms above it when its body was last found (ancestorCount −1: unknown, or more than
  // kept), and Object::componentChanges() then: while both stay, a move cannot give it another
  // body (a new object in a gone one's place has components of its own).
  static constexpr int kAncestorsKept = 4;
  int ancestorCount = -1;
  uint64_t ancestorsAt = 0;
  std::array<const Transform*, kAncestorsKept> ancestors{};
  float volume = 0;  // m³, for the centre of mass
  uint32_t queryStamp = 0;
};

// A body's record is also its motion state: Bullet reads a kinematic body's pose through it before
// each step, and after the step hands over the pose of every body it simulated, leaving the
// sleeping ones out; those it names are the ones written back.
struct BodyRecord final : btMotionState {
  void getWorldTransform(btTransform& pose) const override;
  void setWorldTransform(const btTransform& pose) override;

  // The component, its transform, and the values last given to Bullet.
  Rigidbody* component = nullptr;
  Transform* transform = nullptr;  // the component's
  const Object* owner = nullptr;   // the component's object
  Pooled<btRigidBody> body;
  float mass = -1, drag = -1, angularDrag = -1;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
  bool kinematic = false, useGravity = true;
  bool needsShape = true;
  bool needsFilter = false;
  bool inWorld = false;
  bool nested = false;       // another body sits above it in the hierarchy
  bool dead = false;         // unregistered: the record waits until the lists below forget it
  bool awakeAtStep = false;  // awake when the step began
  bool pendingQueued = false;  // the component queued moves, forces or velocities for the step
  float maxTurn = 7;           // the component's maxAngularVelocity, rad/s

  uint32_t id = 0;
  size_t slot = 0;  // index in World::bodies_ and World::bodyWatch_
  int64_t changedAt = -1;  // index in World::changedBodies_, while a change waits
  Pooled<btCompoundShape> compound;
  std::vector<ColliderRecord*> colliders;  // solid ones, in compound child order
  std::vector<ColliderRecord*> triggers;   // attached triggers
  std::vector<JointRecord*> joints;        // joints built on this body (either side)
  btTransform pivotToBody = btTransform::getIdentity();  // Bullet's body frame in the pivot frame
  btTransform bodyToPivot = btTransform::getIdentity();  // its inverse, for the write-back
  float reach = 0;  // the farthest its shape reaches from the body frame's origin, m
  uint32_t generation = 0;  // bumped whenever the Bullet body is rebuilt or re-added
  // The step it was last listed for, prepared for, and written back in (each list holds it once).
  uint32_t listedStep = 0, preparedStep = 0, writtenStep = 0;
  Vec3 stepStartVelocity{0};  // as of preparedStep; a body not prepared slept: at rest
};

// What the sync reads of every collider and body, by its slot: its transform, and the
// transform's version when last taken in. A collider on a body also names its body's watch: its
// version reads as the body's while nothing between the two moved, so the write-back of a body
// leaves its colliders' watches alone.
struct TransformWatch {
  static constexpr uint32_t kNoBody = ~0u;
  const Transform* transform;
  uint64_t seenVersion;
  uint32_t bodySlot = kNoBody;  // colliders only
};

// What a joint's frames were worked out from; a change builds them afresh.
struct JointFrameKey {
  uint32_t owner = 0, connected = 0;  // body record ids (0: the world)
  Vec3 anchor{0}, axis{0}, secondary{0}, connectedAnchor{0};
  bool autoConfigure = true;
  friend bool operator==(const JointFrameKey&, const JointFrameKey&) = default;
};

struct JointRecord {
  Joint* component = nullptr;
  uint32_t id = 0;
  size_t slot = 0;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  btJointFeedback feedback;
  BodyRecord* owner = nullptr;
  BodyRecord* connected = nullptr;
  uint32_t ownerGeneration = 0, connectedGeneration = 0;
  bool builtCollision = false;
  JointAxes builtAxes;
  // The joint frame in each pivot frame (the connected one in the world without a body), kept
  // across rebuilds of the bodies so the rest pose stays where it was first taken.
  bool hasFrames = false;
  JointFrameKey frameKey;
  btTransform ownerFrame = btTransform::getIdentity();
  btTransform connectedFrame = btTransform::getIdentity();
  Ref<Rigidbody> framedConnected;  // the connected body the frames were taken with
  bool connectedLost = false;      // that body was destroyed: the joint stays removed
  Vec3 lastForce{0}, lastTorque{0};
};

// One reported event, kept as references so that callbacks may destroy anything. The stays of a
// step are not kept as reports: delivery reads them from the live pairs, in key order among these.
struct Report {
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit, JointBreak };
  Kind kind = Kind::TriggerEnter;
  // A stay kept as a report of its own, that no component on either side heard when collected.
  bool quiet = false;
  uint32_t collision = 0;  // collision reports: index of their CollisionRecords
  uint64_t key = 0;        // its pair's key; 0 (before every stay) for joint breaks and kept ones
  Ref<Collider> a, b;
  Ref<Joint> joint;  // joint breaks only
  float breakForce = 0;
};

struct CollisionRecords {
  Collision forA, forB;
};

// A pair touching as of the last step, keyed by the two collider ids (a's the smaller). It keeps
// its slot while it lasts; Bullet's manifolds of the pair carry the slot and its generation.
struct LivePair {
  uint64_t key = 0;
  ColliderRecord* a = nullptr;
  ColliderRecord* b = nullptr;
  Ref<Collider> refA, refB;  // a's and b's components, for the stays
  uint32_t since = 0;        // the step it entered in, which has no stay of it
  bool trigger = false;
  bool parts = false;  // of parts of a compound: its manifold is not tagged with it
  btPersistentManifold* manifold = nullptr;  // the manifold tagged with it
};

// What each step reads and writes of a pair slot, kept small: the generation, bumped whenever the
// slot is given up, which tells a manifold's stale tag from a live one; the last step that found
// a contact point of the pair.
struct PairSlot {
  static constexpr uint32_t kFree = ~0u;  // seenStep of a slot given up
  uint32_t generation = 1;
  uint32_t seenStep = 0;
};

// A live pair in the list kept in key order, which orders the reports.
struct OrderedPair {
  uint64_t key = 0;
  uint32_t slot = 0;
  bool trigger = false;
  // It has no stay anybody hears: a collision pair, or no component on either side hears stays
  // (as of World::reportsChanges_).
  bool quiet = true;
};

// A pair found touching by this step that was not touching before.
struct NewPair {
  uint64_t key = 0;
  uint32_t found = 0;  // its place among the step's new pairs
  ColliderRecord* a = nullptr;
  ColliderRecord* b = nullptr;
  btPersistentManifold* manifold = nullptr;
  bool tag = false;  // the manifold joins these two colliders only (no compound): it keeps the slot
};

class World {
 public:
  static World& Get();
  ~World();

  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Joint& j);
  void Unregister(Joint& j);

  // The step: sync, Bullet, write-back, joint breaks, pairs. Reports wait for DispatchReports.
  void Step();
  // The body wants preparing before the next step: code gave it forces or moves, woke it, or
  // placed a trigger riding on it. The write-back lists the bodies Bullet moved.
  void ListForStep(BodyRecord& b);
  // Bullet moved the body in the step (from its motion state).
  void NoteMoved(BodyRecord& b) { movedBodies_.push_back(&b); }
  void NotePending(BodyRecord& b) {
    b.pendingQueued = true;
    ListForStep(b);
  }
  // Steps taken so far.
  uint32_t stepCount() const { return stepCount_; }
  // A field of the collider or body changed: it is looked at in the next sync.
  void MarkChanged(ColliderRecord& c);
  void MarkChanged(BodyRecord& b);
  void DispatchReports();
  // Takes code's changes into the world for a query of the box from lo to hi: skipped when no
  // transform changed and nothing was enabled or disabled since the last sync.
  void SyncForQuery(const btVector3& lo, const btVector3& hi);
  // The same for a query that reads no bounds, only where the objects stand.
  void SyncForPlacementQuery();
  // Takes every change in, whatever changed.
  void SyncAll();

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  bool empty() const { return bodies_.empty() && colliders_.empty(); }
  // The collider a Bullet object (and compound child) stands for; null for none. Every
  // collider's shape points back at its record.
  static ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);
  uint32_t NextQueryStamp() { return ++queryStamp_; }

  // Settings.
  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);
  bool queriesHitTriggers = true;
  uint32_t CollisionMask(int layer) const { return layerMasks_[layer]; }
  void SetLayerCollision(int a, int b, bool collide);
  void ResetLayerCollisions();

  // The record behind a component; null while it is disabled.
  static BodyRecord* RecordOf(const Rigidbody& rb) { return rb.record_; }
  static JointRecord* RecordOf(const Joint& j) { return j.record_; }
  static ColliderRecord* RecordOf(const Collider& c) { return c.record_; }

 private:
  World();

  // Sync (collider_sync.cpp, body_sync.cpp, joint_sync.cpp). Colliders are looked at when their
  // fields changed or their transforms moved; bodies' fields only with `fields`.
  void SyncScene(bool fields);
  void SyncColliders(bool fields);
  void SyncCollider(ColliderRecord& c, bool moved);
  void SyncBodies(bool fields);
  // The collider looks for its body again in the next sync; the body's shape or filter is built
  // anew.
  void NeedAttach(ColliderRecord& c);
  void NeedBodyShape(BodyRecord& b);
  void NeedBodyFilter(BodyRecord& b);
  // (Re)joins the collider's body as a part of its shape, or as a trigger riding on it.
  void JoinBody(ColliderRecord& c, bool asPart);
  void WatchBodyOf(const BodyRecord& b);
  void DetachCollider(ColliderRecord& c);
  void BuildColliderShape(ColliderRecord& c, const ShapeDesc& desc, const Vec3& scale);
  void UpdateOwnObject(ColliderRecord& c, bool rebuilt);
  // Places a trigger riding on a body where the body's write-back left it, its pivot at `pivot`.
  void FollowBody(ColliderRecord& c, const btTransform& pivot);
  void RemoveOwnObject(ColliderRecord& c);
  // Takes its transform in when it moved since `watch` saw it (`version` is the transform's now).
  void SyncBody(BodyRecord& b, bool fields, TransformWatch& watch, uint64_t version);
  void CreateBody(BodyRecord& b);
  void PlaceFromTransform(BodyRecord& b);
  void RefreshFilter(btCollisionObject& o, int group, int mask);
  void BuildBodyShape(BodyRecord& b);
  // Takes the body out of the world and off its shape, before a child shape is replaced.
  void ReleaseBodyShape(BodyRecord& b);
  void WritePose(BodyRecord& b);
  void ApplyBodyParams(BodyRecord& b, bool force);
  void AddBodyToWorld(BodyRecord& b);
  void RemoveBodyFromWorld(BodyRecord& b);
  void SetNested(BodyRecord& b, bool nested);
  // Before the step: pending forces and moves, speed limits, the riders' sleep, of listed bodies.
  void PrepareBodies();
  void ApplyPending(BodyRecord& b);
  void WriteBack();
  void ForgetDeadBodies();
  void BalanceBroadphase();
  // Around the sync of colliders and bodies: when so many objects arrived since the last sync,
  // the broadphase takes them as a crowd (see broadphase_upkeep.h). True when it does.
  bool BeginCrowd();
  void EndCrowd();
  // Renews the bounds of moved bodies (and of their riders) that may lie in the box.
  void RenewStaleBounds(const btVector3& lo, const btVector3& hi);
  void SyncJoint(JointRecord& j);
  void TakeFrames(JointRecord& j, BodyRecord& owner, BodyRecord* connected, const JointFrameKey& key);
  void BuildConstraint(JointRecord& j, BodyRecord& owner, BodyRecord* connected);
  void ApplyAxes(JointRecord& j, const JointAxes& axes);
  void DestroyConstraint(JointRecord& j);
  void CheckJointBreaks();
  void RefreshFilters();
  void FilterOf(const BodyRecord& b, int& group, int& mask) const;

  // Pairs and reports (reports.cpp).
  // Bullet's near callback: the pairs Bullet tests in the step, read while it has them at hand.
  void InstallNearCallback();
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void SeeTested(btPersistentManifold& m);
  void BeginPairStep();
  // Whether the step's tested manifolds tell every change of the live pairs (none of a compound was
  // tested, none made outside the tests, no collider went); the live pairs whose manifolds went
  // since the last collection are added to emptied_.
  bool TestedTellAll(bool forgottenDropped);
  // Adds the live pairs whose manifolds were given back since the last collection to emptied_;
  // false when one given back may have been a compound's.
  bool TakeReleased();
  // The live pair tagged with the manifold at `m` lost it: it ends unless another one names it.
  void LoseManifold(const btPersistentManifold* m);
  // The slot of the live pair that held `m`, which lets go of it (kAbsent: none held it).
  uint32_t LetGo(const btPersistentManifold* m);
  void ReleasingManifold(btPersistentManifold& m);
  void TagLive(btPersistentManifold& m, uint32_t slot);
  void SeeAllManifolds();
  void CollectPairs();
  // A manifold tagged with a live pair: marks the pair seen. False for an untagged or stale tag.
  bool SeeTagged(const btPersistentManifold& m);
  void SeeUntagged(btPersistentManifold& m);
  void SeeParts(btPersistentManifold& m);
  // Marks the pair of collider ids as still touching; its slot, or PairIndex::kAbsent when it is
  // not a live pair.
  uint32_t SeeLive(uint32_t id0, uint32_t id1);
  void AddNewPair(ColliderRecord* a, ColliderRecord* b, btPersistentManifold* m, bool tag);
  void ListExits();
  void ListEmptiedExits();
  void Enter(const NewPair& fresh);
  void Exit(const OrderedPair& gone);
  // Mends the key-ordered list: takes out the step's exits, puts in its entered pairs.
  void RemoveExits();
  void MergeEntered();
  uint32_t OpenPair(const NewPair& fresh, bool trigger);
  void ClosePair(uint32_t slot);
  // Ends the collider's pairs without reports, with the next collection of pairs.
  void ForgetPairsOf(const ColliderRecord& c);
  void DropForgottenPairs();
  // Whether nobody on either side of the live trigger pair hears stays.
  static bool Quiet(const LivePair& pair);
  void RequietPairs();
  // Changes whenever a component joins or leaves an object or a collider changes body.
  uint64_t ListenerVersion() const { return Object::componentChanges() + bodyChanges_; }
  void ClearPairs();
  // Turns the stays waiting for delivery into reports of their own, in their places.
  void KeepPendingStays();
  void PushReport(Report r, uint64_t key);
  void AddCollisionReport(Report::Kind kind, ColliderRecord& a, ColliderRecord& b,
                          const btPersistentManifold* manifold);
  // Delivers the stays of the live pairs from `next` on whose keys are below `before`.
  void DeliverStays(size_t& next, uint64_t before);
  void Deliver(const Report& r);

  // Bullet's bodies, objects and shapes made for the components, and the records, each kind in
  // slabs of its own in the order made (declared first: they outlive everything made in them).
  SlabPools bulletBodies_, bulletObjects_, bulletShapes_, records_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<PooledDispatcher> dispatcher_;
  std::unique_ptr<CrowdBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSphereShape> emptyShape_;  // bodies with no solid collider

  std::vector<Pooled<BodyRecord>> bodies_;
  std::vector<Pooled<ColliderRecord>> colliders_;
  std::vector<TransformWatch> colliderWatch_, bodyWatch_;
  // Colliders and bodies changed since the last sync (null: unregistered since), and the lists
  // being synced.
  std::vector<ColliderRecord*> changedColliders_, syncingColliders_;
  std::vector<BodyRecord*> changedBodies_, syncingBodies_;
  uint64_t syncedLayers_ = ~0ull;  // Object::layerChanges() at the last sync
  std::vector<Pooled<JointRecord>> joints_;
  uint32_t nextId_ = 1;
  uint32_t queryStamp_ = 0;
  bool aabbsStale_ = false;
  bool filtersDirty_ = false;
  bool syncingForStep_ = false;  // the sync before a step: Bullet renews awake objects' bounds
  bool wakeRiders_ = false;  // a static object was placed: every trigger on a body senses next step
  // What the world last caught up with: the transform change count and the registrations.
  uint64_t syncedChanges_ = ~0ull;
  uint64_t epoch_ = 0, syncedEpoch_ = ~0ull;

  std::vector<BodyRecord*> writeScratch_, nestedScratch_;
  // Bodies to prepare before the next step, and the ones being prepared; bodies Bullet moved in
  // the step and bodies code moved; unregistered records (freed once no list holds them).
  std::vector<BodyRecord*> listed_, preparing_, movedBodies_, codeMoved_;
  std::vector<Pooled<BodyRecord>> deadBodies_;
  // Bodies the step moved, whose bounds (and their riders') a query near them renews: each with a
  // sphere about where it is now that holds it and its riders.
  struct StaleBound {
    btVector3 center;
    btScalar radius;
    bool renewed;
    BodyRecord* body;
  };
  std::vector<StaleBound> staleBounds_;
  uint32_t stepCount_ = 0;
  static constexpr int kBalanceFrom = 256;  // objects in the bounds tree before it is rebuilt
  static constexpr int kBalanceBottomUp = 8;  // groups this small are paired up by nearness
  int balancedLeaves_ = 0;                    // objects in it at the last rebuild
  int nestedBodies_ = 0;
  static constexpr int kCrowdFrom = 256;  // colliders and bodies arriving in one sync
  int arrivals_ = 0;                      // registered since the last sync
  // The live pairs by slot, the list of slots given up, and the live pairs in key order, which
  // orders the reports; found by key through pairIndex_ when a manifold does not name its pair.
  std::vector<LivePair> pairs_;
  std::vector<PairSlot> pairSlots_;
  std::vector<uint32_t> freePairSlots_;
  std::vector<OrderedPair> pairOrder_, entered_, exits_;
  PairIndex pairIndex_;
  uint32_t pairStep_ = 0;
  std::vector<NewPair> newPairs_;
  // What the near callback found in the step: whether it ran (pairStep_ was begun by it), the
  // manifolds it met for the first time, the live pairs whose tested manifold had no point left,
  // and whether it tested one of a compound.
  bool pairStepBegun_ = false;
  bool testedCompound_ = false;
  int firstMet_ = 0;
  std::vector<uint32_t> emptied_;
  btManifoldArray tested_;
  // Whether the manifolds given back since the last collection are known (not after the pairs were
  // cleared): the slots of live pairs whose manifold went, and whether a compound's went. The live
  // pairs by the address of their tagged manifold, and how many live pairs are of compound parts.
  bool manifoldsKnown_ = false;
  std::vector<uint32_t> releasedSlots_;
  bool releasedUnnamed_ = false;
  PairIndex pairsByManifold_;
  int partsPairs_ = 0;
  std::vector<uint32_t> forgotten_;  // ids of colliders whose pairs end
  std::vector<Report> reports_, keptReports_;
  // The stays of step collectedStep_ wait for delivery; reports_ then held collectedReports_.
  bool staysPending_ = false;
  uint32_t collectedStep_ = 0;
  size_t collectedReports_ = 0;
  uint64_t reportsChanges_ = 0;  // ListenerVersion() when the stays were collected
  size_t loudPairs_ = 0;         // live pairs in pairOrder_ not kept as quiet
  uint64_t bodyChanges_ = 0;
  std::vector<Report> delivering_;
  // Records of collisions, kept from step to step with the room of their contact lists; the
  // first collisionCount_ belong to reports_.
  std::vector<CollisionRecords> collisions_, deliveringCollisions_;
  size_t collisionCount_ = 0;

  Vec3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, 32> layerMasks_;
};

// Is the object or one of its ancestors waiting to be destroyed at the end of the frame?
bool DestroyPending(const Object& o);
// A transform's world placement without scale, and a collider's (its centre placed, turned with
// the transform).
btTransform PivotPose(const Transform& t);
btTransform ColliderPose(const Collider& c);
// The farthest a shape reaches from its own origin, m.
float ShapeReach(const btCollisionShape& shape);
// Gives the object its shape and keeps user index 3 (the collider id) in step with it.
void SetShape(btCollisionObject& o, btCollisionShape* shape);

}  // namespace wisp::physics_detail
