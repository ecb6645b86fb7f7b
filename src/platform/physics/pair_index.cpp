#include "platform/physics/pair_index.h"


namespace wisp::physics_detail {

size_t PairIndex::Home(uint64_t key) const {
  // Fibonacci hashing: the ids are small and dense, the multiply spreads them.
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (entries_.size() - 1);
}

void PairIndex::Place(const Entry& e) {
  size_t i = Home(e.key);
  while (entries_[i].key != 0) i = Next(i);
  entries_[i] = e;
}

void PairIndex::Grow() {
  std::vector<Entry> old(entries_.empty() ? 16 : entries_.size() * 2);
  old.swap(entries_);
  for (const Entry& e : old)
    if (e.key != 0) Place(e);
}

void PairIndex::Insert(uint64_t key, uint32_t slot) {
  if ((count_ + 1) * 2 > entries_.size()) Grow();
  Place({key, slot});
  ++count_;
}

void PairIndex::Erase(uint64_t key) {
  if (entries_.empty()) return;
  size_t hole = Home(key);
  for (; entries_[hole].key != key; hole = Next(hole))
    if (entries_[hole].key == 0) return;
  // Later entries of the run move back into the hole unless their home lies after it, so that
  // every key stays reachable from its home without gaps.
  const size_t mask = entries_.size() - 1;
  for (size_t i = Next(hole); entries_[i].key != 0; i = Next(i)) {
    const size_t home = Home(entries_[i].key);
    if (((i - home) & mask) >= ((i - hole) & mask)) {
      entries_[hole] = entries_[i];
      hole = i;
    }
  }
  entries_[hole] = Entry{};
  --count_;
}

uint32_t PairIndex::Find(uint64_t key) const {
  if (entries_.empty()) return kAbsent;
  for (size_t i = Home(key);; i = Next(i)) {
    if (entries_[i].key == key) return entries_[i].slot;
    if (entries_[i].key == 0) return kAbsent;
  }
}

}  // namespace wisp::physics_detail
