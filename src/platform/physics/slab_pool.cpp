/*
 * Cuts large aligned blocks into equal slots, so objects keep their addresses and freed slots are
 * used again. Take prefers the free list, then the untouched rest of the last slab, and only then
 * allocates. SlabPools keeps one pool per rounded size.
 */
#include "platform/physics/slab_pool.h"

#include <algorithm>
#include <cassert>

// Under the address sanitizer a slot is out of bounds while free, so a use of a freed Bullet object
// is caught as it would be on the heap.
#if defined(__SANITIZE_ADDRESS__)
#define WISP_SLAB_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WISP_SLAB_ASAN 1
#endif
#endif
#ifdef WISP_SLAB_ASAN
#include <sanitizer/asan_interface.h>
#define WISP_SLAB_HIDE(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define WISP_SLAB_SHOW(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define WISP_SLAB_HIDE(p, n) ((void)(p), (void)(n))
#define WISP_SLAB_SHOW(p, n) ((void)(p), (void)(n))
#endif

namespace wisp::physics_detail {

namespace {

// A free slot must hold the link to the next one, hence the pointer-sized minimum. 40 bytes become
// 48.
size_t RoundUp(size_t size) { return (std::max(size, sizeof(void*)) + SlabPool::kAlign - 1) / SlabPool::kAlign * SlabPool::kAlign; }

}  // namespace

SlabPool::SlabPool(size_t slotSize, size_t slotsPerSlab)
    : slotSize_(RoundUp(slotSize)), slotsPerSlab_(std::max<size_t>(slotsPerSlab, 1)) {}

SlabPool::~SlabPool() {
  assert(inUse_ == 0 && "objects outlived their pool");
  for (std::byte* slab : slabs_) {
    WISP_SLAB_SHOW(slab, slotSize_ * slotsPerSlab_);
    ::operator delete(slab, std::align_val_t(kAlign));
  }
}

void* SlabPool::Take() {
  ++inUse_;
  if (free_) {
    FreeSlot* slot = free_;
    // Must come before next is read, as the link lies inside the hidden slot.
    WISP_SLAB_SHOW(slot, slotSize_);
    free_ = slot->next;
    return slot;
  }
  if (slabs_.empty() || usedInLast_ == slotsPerSlab_) {
    const size_t bytes = slotSize_ * slotsPerSlab_;
    slabs_.push_back(static_cast<std::byte*>(::operator new(bytes, std::align_val_t(kAlign))));
    WISP_SLAB_HIDE(slabs_.back(), bytes);
    usedInLast_ = 0;
  }
  std::byte* slot = slabs_.back() + slotSize_ * usedInLast_++;
  WISP_SLAB_SHOW(slot, slotSize_);
  return slot;
}

void SlabPool::Give(void* slot) {
  --inUse_;
  // The link is written over the old object, which must already be destroyed. The last slot given
  // is the first taken.
  free_ = ::new (slot) FreeSlot{free_};
  WISP_SLAB_HIDE(slot, slotSize_);
}

bool SlabPool::Owns(const void* p) const {
  const auto* at = static_cast<const std::byte*>(p);
  const size_t bytes = slotSize_ * slotsPerSlab_;
  for (const std::byte* slab : slabs_)
    if (at >= slab && at < slab + bytes) return true;
  return false;
}

SlabPool& SlabPools::For(size_t size) {
  const size_t slot = RoundUp(size);
  for (auto& pool : pools_)
    if (pool->slotSize() == slot) return *pool;
  // Pools sit behind pointers, so this growth does not move those that deleters refer to.
  pools_.push_back(std::make_unique<SlabPool>(slot));
  return *pools_.back();
}

size_t SlabPools::inUse() const {
  size_t n = 0;
  for (const auto& pool : pools_) n += pool->inUse();
  return n;
}

}  // namespace wisp::physics_detail
