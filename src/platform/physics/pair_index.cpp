#include "platform/physics/pair_index.h"

#include <algorithm>
#include <bit>

namespace wisp::physics_detail {

void PairIndex::Clear(size_t count) {
  const size_t wanted = std::bit_ceil(std::max<size_t>(16, count * 2));
  if (entries_.size() < wanted) entries_.resize(wanted);
  std::fill(entries_.begin(), entries_.end(), Entry{});
}

size_t PairIndex::Home(uint64_t key) const {
  // Fibonacci hashing: the ids are small and dense, the multiply spreads them.
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (entries_.size() - 1);
}

void PairIndex::Insert(uint64_t key, uint32_t slot) {
  for (size_t i = Home(key);; i = (i + 1) & (entries_.size() - 1)) {
    if (entries_[i].key == 0) {
      entries_[i] = {key, slot};
      return;
    }
  }
}

uint32_t PairIndex::Find(uint64_t key) const {
  if (entries_.empty()) return kAbsent;
  for (size_t i = Home(key);; i = (i + 1) & (entries_.size() - 1)) {
    if (entries_[i].key == key) return entries_[i].slot;
    if (entries_[i].key == 0) return kAbsent;
  }
}

}  // namespace wisp::physics_detail
