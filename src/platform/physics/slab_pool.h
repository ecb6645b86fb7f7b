// Slabs of equal slots for the physics layer's own objects (Bullet bodies, objects and shapes, and
// the records that tie them to components). Each kind lies back to back in the order it was made,
// so Bullet's passes over a world of thousands of bodies read memory in order instead of hopping
// between the scene's objects and components. Addresses never move; a freed slot is reused by the
// next object of its size. Internal to platform/physics.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace wisp::physics_detail {

class SlabPool {
 public:
  static constexpr size_t kAlign = 16;  // Bullet's classes ask for 16-byte alignment

  explicit SlabPool(size_t slotSize, size_t slotsPerSlab = 256);
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;
  ~SlabPool();

  void* Take();
  void Give(void* slot);
  // Whether the address lies in one of its slabs.
  bool Owns(const void* p) const;
  size_t slotSize() const { return slotSize_; }
  size_t inUse() const { return inUse_; }
  size_t slabCount() const { return slabs_.size(); }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  size_t slotSize_, slotsPerSlab_;
  std::vector<std::byte*> slabs_;
  size_t usedInLast_ = 0;  // slots of the last slab handed out at least once
  FreeSlot* free_ = nullptr;
  size_t inUse_ = 0;
};

// Gives an object made in a pool back to it: destroys it (through a virtual destructor when T is a
// base) and frees its slot.
template <class T>
struct PoolDelete {
  SlabPool* pool = nullptr;
  PoolDelete() = default;
  explicit PoolDelete(SlabPool* p) : pool(p) {}
  template <class U>
  PoolDelete(const PoolDelete<U>& other) : pool(other.pool) {}  // NOLINT: as unique_ptr converts
  void operator()(T* p) const {
    if (!p) return;
    // The slot starts where the whole object does, which a base of it may not.
    void* slot;
    if constexpr (std::is_polymorphic_v<T>) slot = const_cast<void*>(dynamic_cast<const void*>(p));
    else slot = const_cast<void*>(static_cast<const void*>(p));
    p->~T();
    pool->Give(slot);
  }
};

template <class T>
using Pooled = std::unique_ptr<T, PoolDelete<T>>;

// A family of pools, one per slot size: objects of one family and size share slabs, in the order
// made.
class SlabPools {
 public:
  template <class T, class... Args>
  Pooled<T> Make(Args&&... args) {
    static_assert(alignof(T) <= SlabPool::kAlign);
    SlabPool& pool = For(sizeof(T));
    void* slot = pool.Take();
    try {
      return Pooled<T>(::new (slot) T(std::forward<Args>(args)...), PoolDelete<T>(&pool));
    } catch (...) {
      pool.Give(slot);
      throw;
    }
  }
  // The pool whose slots hold `size` bytes (rounded up to the alignment).
  SlabPool& For(size_t size);
  size_t inUse() const;

 private:
  std::vector<std::unique_ptr<SlabPool>> pools_;
};

}  // namespace wisp::physics_detail
