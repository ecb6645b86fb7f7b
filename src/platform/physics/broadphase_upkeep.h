// Bullet's bounds-tree broadphase, kept cheap when a level's objects come and go by the thousand.
//
// Bullet places each new object next to the one nearest to it, so objects fed in row by row grow
// a tree into a chain that every later insert, pair search and removal walks. Between BeginCrowd
// and EndCrowd new objects wait outside the trees; EndCrowd puts them in together (static ones in
// the fixed tree, the rest in the moving one, each rebuilt when the newcomers are as many as the
// objects already in) and only then finds their pairs. A waiting object placed or taken out before
// EndCrowd ends the crowd there and then. Outside a crowd an object goes in as Bullet puts it.
//
// Its pair cache keeps a list of each object's pairs, so taking an object out visits those pairs
// alone rather than every pair in the world, in constant time each (a floor under thousands of
// bodies included).
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace wisp::physics_detail {

// A broadphase object of ours: Bullet's, with the first link of its list of pairs.
struct CrowdProxy final : btDbvtProxy {
  using btDbvtProxy::btDbvtProxy;
  uint32_t firstPair = ~0u;
};

// Bullet's pair cache, with every object's pairs linked in a list of its own through entries kept
// in one pool: a pair joins and leaves both lists in constant time, and only a new record number
// of pairs in the world takes memory.
class PairCacheByProxy final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // Whether every pair is in the lists of both its objects and nothing else is (for checks).
  bool Consistent();

 private:
  static constexpr uint32_t kNone = ~0u;
  // A pair's place in the lists of its first and second object (Bullet's order). A link names an
  // entry and a side: entry * 2 + side. The pair keeps its entry's index in its spare field.
  struct Entry {
    CrowdProxy* side[2];
    uint32_t next[2], prev[2];
  };
  static uint32_t EntryOf(const btBroadphasePair& pair);
  Entry& At(uint32_t link) { return entries_[link >> 1]; }
  btBroadphaseProxy* OtherOf(uint32_t link) { return At(link).side[1 - (link & 1)]; }
  uint32_t NextOf(uint32_t link) { return At(link).next[link & 1]; }
  void Unlink(uint32_t entry);

  std::vector<Entry> entries_;
  uint32_t freeEntry_ = kNone;  // free entries chain through next[0]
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
  btOverlappingPairCache& pairs() { return *m_paircache; }
  // Adds every pair of the object with those in the trees.
  int FindPairs(CrowdProxy& proxy);
  // Puts the set's waiting objects in its tree; true when it rebuilt the tree.
  bool Admit(int set);

  bool crowded_ = false;
  std::vector<CrowdProxy*> waiting_[2];  // by the set they go to
  std::vector<btDbvtNode*> nodes_;
};

}  // namespace wisp::physics_detail
