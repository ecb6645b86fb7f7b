// Bullet's bounds-tree broadphase, kept cheap when a level's objects come and go by the thousand.
//
// Bullet places each new object next to the one nearest to it, so objects fed in row by row grow
// a tree into a chain that every later insert, pair search and removal walks. Between BeginCrowd
// and EndCrowd new objects wait outside the trees; EndCrowd puts them in together (static ones in
// the fixed tree, the rest in the moving one, each rebuilt when the newcomers are as many as the
// objects already in) and only then finds their pairs.
//
// Its pair cache keeps a list of each object's pairs, so taking an object out visits those pairs
// alone rather than every pair in the world, in constant time each (a floor under thousands of
// bodies included).
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace wisp::physics_detail {

// A broadphase object of ours: Bullet's, with the place of its list of pairs.
struct CrowdProxy final : btDbvtProxy {
  using btDbvtProxy::btDbvtProxy;
  uint32_t pairList = 0;
};

class PairCacheByProxy final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // A list for a new object's pairs, and its return once the object is gone. Lists are reused
  // with their room, so pairs coming and going between known objects allocate nothing.
  uint32_t OpenList();
  void CloseList(uint32_t list) { freeLists_.push_back(list); }

  // Whether every pair is known to both its objects and nothing else is (for checks).
  bool Consistent();

 private:
  // One of an object's pairs: the other object, and the pair's entry.
  struct Link {
    btBroadphaseProxy* other;
    uint32_t entry;
  };
  // Where a pair sits in the lists of its first and second object (Bullet's order); the pair
  // keeps the entry's index in its spare field.
  struct Entry {
    uint32_t at[2];
  };
  static uint32_t EntryOf(const btBroadphasePair& pair);
  std::vector<Link>& ListOf(const btBroadphaseProxy* proxy) {
    return lists_[static_cast<const CrowdProxy*>(proxy)->pairList];
  }
  // Takes the link at `at` out of the object's list, which stays dense.
  void Drop(const btBroadphaseProxy* proxy, uint32_t at);

  std::vector<std::vector<Link>> lists_;
  std::vector<uint32_t> freeLists_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> freeEntries_;
};

class CrowdBroadphase final : public btDbvtBroadphase {
 public:
  CrowdBroadphase();
  ~CrowdBroadphase() override;
  CrowdBroadphase(const CrowdBroadphase&) = delete;
  CrowdBroadphase& operator=(const CrowdBroadphase&) = delete;

  void BeginCrowd() { crowded_ = true; }
  // Puts the waiting objects in and finds their pairs; true when it rebuilt a tree.
  bool EndCrowd();
  bool crowded() const { return crowded_; }

  btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user, int group,
                                 int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* dispatcher) override;

 private:
  PairCacheByProxy& pairs() { return *static_cast<PairCacheByProxy*>(m_paircache); }
  // Adds every pair of the object with those in the trees.
  int FindPairs(CrowdProxy& proxy);
  // Puts the set's waiting objects in its tree; true when it rebuilt the tree.
  bool Admit(int set);

  bool crowded_ = false;
  std::vector<CrowdProxy*> waiting_[2];  // by the set they go to
  std::vector<btDbvtNode*> nodes_;
};

}  // namespace wisp::physics_detail
