// The world's collision dispatcher, keeping Bullet's contact manifolds and pair algorithms in
// slabs of their own. Bullet's own pools hold a few thousand of each and send the rest to the heap
// wherever it has room, so in a crowded level the contact data of most pairs would lie scattered
// among the game's allocations, and every step reads all of it. Internal to platform/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/slab_pool.h"

namespace wisp::physics_detail {

class PooledDispatcher final : public btCollisionDispatcher {
 public:
  explicit PooledDispatcher(btCollisionConfiguration* config);

  btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  void* allocateCollisionAlgorithm(int size) override;
  void freeCollisionAlgorithm(void* ptr) override;

  size_t manifoldsInUse() const { return manifolds_.inUse(); }

  // Called with each manifold about to be given back, while it still holds what it held.
  using ReleaseWatch = void (*)(void* context, btPersistentManifold& manifold);
  void WatchReleases(ReleaseWatch watch, void* context) {
    releaseWatch_ = watch;
    releaseContext_ = context;
  }

 private:
  SlabPool manifolds_;
  SlabPool algorithms_;  // slots as large as the largest algorithm the configuration makes
  size_t oversized_ = 0;  // algorithms too large for a slot, made on the heap (none expected)
  ReleaseWatch releaseWatch_ = nullptr;
  void* releaseContext_ = nullptr;
};

// A collision configuration whose own pools are left minimal, the dispatcher above serving instead.
btDefaultCollisionConstructionInfo MinimalPools();

}  // namespace wisp::physics_detail
