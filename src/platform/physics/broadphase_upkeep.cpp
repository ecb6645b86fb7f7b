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

uint32_t PairCacheByProxy::OpenList() {
  if (freeLists_.empty()) {
    lists_.emplace_back();
    return static_cast<uint32_t>(lists_.size() - 1);
  }
  const uint32_t list = freeLists_.back();
  freeLists_.pop_back();
  lists_[list].clear();
  return list;
}

btBroadphasePair* PairCacheByProxy::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (getNumOverlappingPairs() == before) return pair;
  uint32_t entry;
  if (freeEntries_.empty()) {
    entry = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    entry = freeEntries_.back();
    freeEntries_.pop_back();
  }
  btBroadphaseProxy* sides[2] = {pair->m_pProxy0, pair->m_pProxy1};
  for (int side = 0; side < 2; ++side) {
    std::vector<Link>& list = ListOf(sides[side]);
    entries_[entry].at[side] = static_cast<uint32_t>(list.size());
    list.push_back({sides[1 - side], entry});
  }
  pair->m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(entry));
  return pair;
}

void* PairCacheByProxy::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const btBroadphasePair* pair = findPair(a, b);
  if (!pair) return nullptr;
  const uint32_t entry = EntryOf(*pair);
  const btBroadphaseProxy* sides[2] = {pair->m_pProxy0, pair->m_pProxy1};
  void* data = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  for (int side = 0; side < 2; ++side) Drop(sides[side], entries_[entry].at[side]);
  freeEntries_.push_back(entry);
  return data;
}

void PairCacheByProxy::Drop(const btBroadphaseProxy* proxy, uint32_t at) {
  std::vector<Link>& list = ListOf(proxy);
  const Link moved = list.back();
  list.pop_back();
  if (at == list.size()) return;
  list[at] = moved;
  // Bullet keeps the object with the smaller id first in a pair.
  const int side = proxy->m_uniqueId < moved.other->m_uniqueId ? 0 : 1;
  entries_[moved.entry].at[side] = at;
}

void PairCacheByProxy::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  for (const Link& link : ListOf(proxy))
    if (btBroadphasePair* pair = findPair(proxy, link.other)) cleanOverlappingPair(*pair, dispatcher);
}

void PairCacheByProxy::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  std::vector<Link>& list = ListOf(proxy);
  while (!list.empty()) removeOverlappingPair(proxy, list.back().other, dispatcher);
}

bool PairCacheByProxy::Consistent() {
  size_t links = 0;
  for (const std::vector<Link>& list : lists_) links += list.size();
  if (links != 2 * static_cast<size_t>(getNumOverlappingPairs())) return false;
  const btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    const uint32_t entry = EntryOf(pair);
    if (entry >= entries_.size()) return false;
    const btBroadphaseProxy* sides[2] = {pair.m_pProxy0, pair.m_pProxy1};
    for (int side = 0; side < 2; ++side) {
      const std::vector<Link>& list = ListOf(sides[side]);
      const uint32_t at = entries_[entry].at[side];
      if (at >= list.size() || list[at].other != sides[1 - side] || list[at].entry != entry) return false;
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
  proxy->pairList = pairs().OpenList();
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
  auto* ours = static_cast<CrowdProxy*>(proxy);
  if (crowded_ && !ours->leaf) EndCrowd();
  const uint32_t list = ours->pairList;
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);  // takes its pairs out, and frees it
  pairs().CloseList(list);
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
