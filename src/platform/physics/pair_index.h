// Where each live pair of colliders sits in the world's pair list, found by the pair's key (the
// two collider ids, never 0): open addressing with linear probing over a power-of-two table kept
// at most half full. Internal to platform/physics. The table only grows, so rebuilding it each
// step allocates nothing once it has reached the scene's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wisp::physics_detail {

class PairIndex {
 public:
  static constexpr uint32_t kAbsent = ~0u;

  // Forgets every key, keeping room for `count` of them.
  void Clear(size_t count);
  // Adds a key not yet in the table, at list position `slot`.
  void Insert(uint64_t key, uint32_t slot);
  // The list position of `key`, or kAbsent.
  uint32_t Find(uint64_t key) const;

 private:
  struct Entry {
    uint64_t key = 0;  // 0: empty
    uint32_t slot = 0;
  };
  size_t Home(uint64_t key) const;
  std::vector<Entry> entries_;
};

}  // namespace wisp::physics_detail
