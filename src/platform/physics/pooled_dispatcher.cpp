/*
 * Serves contact manifolds and collision algorithms from two slab pools, with Bullet's aligned
 * heap taking algorithms too large for a slot. Manifolds are constructed in place and entered in
 * the dispatcher's own list, each remembering its index there so that release needs no search. An
 * algorithm goes back to whichever source it came from.
 */
#include "platform/physics/pooled_dispatcher.h"

#include <LinearMath/btPoolAllocator.h>

#include <algorithm>

namespace wisp::physics_detail {

namespace {

constexpr size_t kManifoldsPerSlab = 128;
constexpr size_t kAlgorithmsPerSlab = 512;

}  // namespace

// A configuration built from this still has an algorithm pool, and the dispatcher's constructor
// reads its element size to set the slot size.
btDefaultCollisionConstructionInfo MinimalPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1;
  return info;
}

PooledDispatcher::PooledDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config),
      manifolds_(sizeof(btPersistentManifold), kManifoldsPerSlab),
      algorithms_(static_cast<size_t>(config->getCollisionAlgorithmPool()->getElementSize()), kAlgorithmsPerSlab) {}

btPersistentManifold* PooledDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
  // Thresholds as Bullet's dispatcher takes them: relative to the shapes unless told otherwise.
  const btScalar breaking =
      (m_dispatcherFlags & CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD)
          ? std::min(b0->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                     b1->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold))
          : gContactBreakingThreshold;
  const btScalar processing = std::min(b0->getContactProcessingThreshold(), b1->getContactProcessingThreshold());
  // Placement new into a slot means nothing else will run the destructor; releaseManifold calls it
  // by hand before giving the slot back.
  auto* manifold = ::new (manifolds_.Take()) btPersistentManifold(b0, b1, 0, breaking, processing);
  manifold->m_index1a = m_manifoldsPtr.size();
  m_manifoldsPtr.push_back(manifold);
  return manifold;
}

void PooledDispatcher::releaseManifold(btPersistentManifold* manifold) {
  // The watch has to run before clearManifold, which drops the contact points it may want to read.
  if (releaseWatch_) releaseWatch_(releaseContext_, *manifold);
  clearManifold(manifold);
  // Out of the dispatcher's list, the last one taking its place.
  const int at = manifold->m_index1a;
  const int last = m_manifoldsPtr.size() - 1;
  m_manifoldsPtr.swap(at, last);
  // Releasing index 1 of 4 moves the manifold at 3 to slot 1, and its stored index must follow or
  // its own release would remove the wrong entry. Releasing the last one swaps it with itself.
  m_manifoldsPtr[at]->m_index1a = at;
  m_manifoldsPtr.pop_back();
  manifold->~btPersistentManifold();
  manifolds_.Give(manifold);
}

void* PooledDispatcher::allocateCollisionAlgorithm(int size) {
  if (static_cast<size_t>(size) <= algorithms_.slotSize()) return algorithms_.Take();
  // This count must match the live heap algorithms: at zero, freeing hands the pointer to the slab
  // pool without asking who owns it.
  ++oversized_;
  return btAlignedAlloc(static_cast<size_t>(size), SlabPool::kAlign);
}

void PooledDispatcher::freeCollisionAlgorithm(void* ptr) {
  // Only while some algorithm lives on the heap is it worth asking whose this one is.
  if (oversized_ == 0 || algorithms_.Owns(ptr)) {
    algorithms_.Give(ptr);
    return;
  }
  --oversized_;
  btAlignedFree(ptr);
}

}  // namespace wisp::physics_detail
