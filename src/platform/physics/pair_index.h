// Which slot each live pair of colliders holds, found by the pair's key (the two collider ids,
// never 0): open addressing with linear probing over a power-of-two table kept at most half full.
// Internal to platform/physics. Pairs come and go one at a time; the table grows with the scene
// and never shrinks, so a scene that has reached its size allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wisp::physics_detail {

class PairIndex {
 public:
  static constexpr uint32_t kAbsent = ~0u;

  // Adds a key not yet in the table, for slot `slot`.
  void Insert(uint64_t key, uint32_t slot);
  // Takes the key out; nothing happens if it is not in.
  void Erase(uint64_t key);
  // The slot of `key`, or kAbsent.
  uint32_t Find(uint64_t key) const;
  size_t size() const { return count_; }

 private:
  struct Entry {
    uint64_t key = 0;  // 0: empty
    uint32_t slot = 0;
  };
  size_t Home(uint64_t key) const;
  size_t Next(size_t i) const { return (i + 1) & (entries_.size() - 1); }
  void Place(const Entry& e);
  void Grow();
  std::vector<Entry> entries_;
  size_t count_ = 0;
};

}  // namespace wisp::physics_detail
