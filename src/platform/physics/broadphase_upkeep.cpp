#include "platform/physics/broadphase_upkeep.h"

#include <algorithm>
#include <new>

namespace wisp::physics_detail {

namespace {

constexpr int kCrowdBottomUp = 8;  // groups this small are paired up by nearness in a rebuild

// A tree node in the memory Bullet's trees free their nodes with.
btDbvtNode* NewTreeNode() { return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode(); }

btDbvtVolume VolumeOf(const btDbvtProxy& p) { return btDbvtVolume::FromMM(p.m_aabbMin, p.m_aabbMax); }

// Every object in a tree whose bounds meet a newcomer's becomes its pair (the filter decides).
struct NewcomerPairs final : btDbvt::ICollide {
  using btDbvt::ICollide::Process;
  NewcomerPairs(btOverlappingPairCache& c, int& n) : cache(c), found(n) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
    if (other == newcomer) return;
    cache.addOverlappingPair(newcomer, other);
    ++found;
  }
  btOverlappingPairCache& cache;
  int& found;
  btDbvtProxy* newcomer = nullptr;
};

}  // namespace

uint32_t PairCacheByProxy::EntryOf(const btBroadphasePair& pair) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pair.m_internalInfo1));
}

btBroadphasePair* PairCacheByProxy::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (getNumOverlappingPairs() == before) return pair;
  uint32_t entry = freeEntry_;
  if (entry == kNone) {
    entry = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    freeEntry_ = entries_[entry].next[0];
  }
  Entry& e = entries_[entry];
  CrowdProxy* sides[2] = {static_cast<CrowdProxy*>(pair->m_pProxy0), static_cast<CrowdProxy*>(pair->m_pProxy1)};
  for (int side = 0; side < 2; ++side) {
    CrowdProxy& proxy = *sides[side];
    const uint32_t link = entry * 2 + side;
    e.side[side] = &proxy;
    e.prev[side] = kNone;
    e.next[side] = proxy.firstPair;
    if (proxy.firstPair != kNone) At(proxy.firstPair).prev[proxy.firstPair & 1] = link;
    proxy.firstPair = link;
  }
  pair->m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(entry));
  return pair;
}

void* PairCacheByProxy::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const btBroadphasePair* pair = findPair(a, b);
  if (!pair) return nullptr;
  const uint32_t entry = EntryOf(*pair);
  void* data = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  Unlink(entry);
  return data;
}

void PairCacheByProxy::Unlink(uint32_t entry) {
  Entry& e = entries_[entry];
  for (int side = 0; side < 2; ++side) {
    const uint32_t prev = e.prev[side], next = e.next[side];
    if (prev != kNone) At(prev).next[prev & 1] = next;
    else e.side[side]->firstPair = next;
    if (next != kNone) At(next).prev[next & 1] = prev;
    e.side[side] = nullptr;
  }
  e.next[0] = freeEntry_;
  freeEntry_ = entry;
}

void PairCacheByProxy::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  for (uint32_t link = static_cast<CrowdProxy*>(proxy)->firstPair; link != kNone; link = NextOf(link))
    if (btBroadphasePair* pair = findPair(proxy, OtherOf(link))) cleanOverlappingPair(*pair, dispatcher);
}

void PairCacheByProxy::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const CrowdProxy& ours = *static_cast<CrowdProxy*>(proxy);
  while (ours.firstPair != kNone) {
    const uint32_t first = ours.firstPair;
    removeOverlappingPair(proxy, OtherOf(first), dispatcher);
    if (ours.firstPair == first) break;  // a link without its pair: never left in by the above
  }
}

bool PairCacheByProxy::Consistent() {
  const btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    const uint32_t entry = EntryOf(pair);
    if (entry >= entries_.size()) return false;
    btBroadphaseProxy* sides[2] = {pair.m_pProxy0, pair.m_pProxy1};
    for (int side = 0; side < 2; ++side) {
      btBroadphaseProxy* proxy = sides[side];
      if (entries_[entry].side[side] != proxy) return false;
      // Each pair of the object's list is a live pair that names it.
      int inList = 0, inCache = 0;
      bool found = false;
      for (uint32_t link = static_cast<const CrowdProxy*>(proxy)->firstPair; link != kNone; link = NextOf(link)) {
        if (At(link).side[link & 1] != proxy || !findPair(proxy, OtherOf(link))) return false;
        found |= link == entry * 2 + side;
        ++inList;
      }
      for (int j = 0; j < pairs.size(); ++j) inCache += pairs[j].m_pProxy0 == proxy || pairs[j].m_pProxy1 == proxy;
      if (!found || inList != inCache) return false;
    }
  }
  return true;
}

CrowdBroadphase::CrowdBroadphase() : btDbvtBroadphase(new PairCacheByProxy) {}

CrowdBroadphase::~CrowdBroadphase() {
  // Bullet leaves a pair cache it was given to its giver.
  delete static_cast<PairCacheByProxy*>(m_paircache);
  m_paircache = nullptr;
}

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& lo, const btVector3& hi, int /*shapeType*/,
                                                void* user, int group, int mask, btDispatcher* /*dispatcher*/) {
  auto* proxy = new (btAlignedAlloc(sizeof(CrowdProxy), 16)) CrowdProxy(lo, hi, user, group, mask);
  proxy->m_uniqueId = ++m_gid;
  // In a crowd, static objects go straight to the fixed tree, where Bullet would move them after
  // two steps; the rest, like any object arriving alone, to the moving one.
  const auto* object = static_cast<const btCollisionObject*>(user);
  const int set = crowded_ && object && object->isStaticObject() ? FIXED_SET : DYNAMIC_SET;
  proxy->stage = set == FIXED_SET ? int(STAGECOUNT) : m_stageCurrent;
  btDbvtProxy*& stage = m_stageRoots[proxy->stage];
  proxy->links[0] = nullptr;
  proxy->links[1] = stage;
  if (stage) stage->links[0] = proxy;
  stage = proxy;
  if (crowded_) {
    proxy->leaf = nullptr;  // waits outside the trees
    waiting_[set].push_back(proxy);
  } else {
    proxy->leaf = m_sets[DYNAMIC_SET].insert(VolumeOf(*proxy), proxy);
    FindPairs(*proxy);
  }
  return proxy;
}

void CrowdBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (crowded_ && !static_cast<CrowdProxy*>(proxy)->leaf) EndCrowd();
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi,
                              btDispatcher* dispatcher) {
  if (crowded_ && !static_cast<CrowdProxy*>(proxy)->leaf) EndCrowd();
  btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
}

int CrowdBroadphase::FindPairs(CrowdProxy& proxy) {
  int found = 0;
  NewcomerPairs finder(pairs(), found);
  finder.newcomer = &proxy;
  const btDbvtVolume volume = VolumeOf(proxy);
  for (btDbvt& tree : m_sets) tree.collideTV(tree.m_root, volume, finder);
  m_newpairs += found;
  return found;
}

bool CrowdBroadphase::EndCrowd() {
  crowded_ = false;
  const bool rebuilt = Admit(DYNAMIC_SET) | Admit(FIXED_SET);
  // Every pair of a newcomer, found in the finished trees: with objects already in and with other
  // newcomers (found from both sides; the cache keeps one).
  for (auto& waiting : waiting_) {
    for (CrowdProxy* p : waiting) FindPairs(*p);
    waiting.clear();
  }
  m_needcleanup = true;
  return rebuilt;
}

bool CrowdBroadphase::Admit(int set) {
  const std::vector<CrowdProxy*>& waiting = waiting_[set];
  if (waiting.empty()) return false;
  btDbvt& tree = m_sets[set];
  if (waiting.size() < static_cast<size_t>(tree.m_leaves)) {
    // A few among many: each goes in by itself.
    for (CrowdProxy* p : waiting) p->leaf = tree.insert(VolumeOf(*p), p);
    return false;
  }
  nodes_.clear();
  if (tree.m_root) nodes_.push_back(tree.m_root);
  for (CrowdProxy* p : waiting) {
    btDbvtNode* leaf = NewTreeNode();
    leaf->volume = VolumeOf(*p);
    leaf->parent = nullptr;
    leaf->childs[1] = nullptr;
    leaf->data = p;
    p->leaf = leaf;
    nodes_.push_back(leaf);
  }
  // Joined two by two, level by level, into one tree (any shape: the rebuild below orders it).
  while (nodes_.size() > 1) {
    size_t joined = 0;
    for (size_t i = 0; i + 1 < nodes_.size(); i += 2) {
      btDbvtNode* node = NewTreeNode();
      node->parent = nullptr;
      node->childs[0] = nodes_[i];
      node->childs[1] = nodes_[i + 1];
      nodes_[i]->parent = node;
      nodes_[i + 1]->parent = node;
      Merge(nodes_[i]->volume, nodes_[i + 1]->volume, node->volume);
      nodes_[joined++] = node;
    }
    if (nodes_.size() % 2 == 1) nodes_[joined++] = nodes_.back();
    nodes_.resize(joined);
  }
  tree.m_root = nodes_[0];
  tree.m_root->parent = nullptr;
  tree.m_leaves += static_cast<int>(waiting.size());
  tree.optimizeTopDown(kCrowdBottomUp);
  nodes_.clear();
  return true;
}

}  // namespace wisp::physics_detail
