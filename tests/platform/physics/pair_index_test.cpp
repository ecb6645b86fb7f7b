// The index from a pair's key to its slot, as pairs start and end in any order: every key still
// in it is found at its slot, every key taken out is gone, whatever runs of neighbours it sat in.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/physics/pair_index.h"

namespace wisp::physics_detail {
namespace {

uint64_t Key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

TEST(PairIndexTest, KeysComeAndGoInAnyOrder) {
  struct Case {
    const char* what;
    uint32_t colliders;  // keys are pairs of collider ids below this
    int operations;
    int insertsInTen;  // of every ten operations, how many start a pair
  };
  const Case cases[] = {
      {"a few colliders, packed tight", 12, 4000, 5},
      {"a crowd growing", 400, 20000, 7},
      {"a crowd thinning out", 400, 20000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PairIndex index;
    std::map<uint64_t, uint32_t> model;
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> id(1, c.colliders - 1);
    for (int op = 0; op < c.operations; ++op) {
      const uint32_t a = id(random), b = id(random);
      const uint64_t key = Key(std::min(a, b), std::max(a, b) + 1);
      if (static_cast<int>(random() % 10) < c.insertsInTen) {
        if (model.count(key)) continue;
        const auto slot = static_cast<uint32_t>(op);
        index.Insert(key, slot);
        model[key] = slot;
      } else if (!model.empty()) {
        // Takes out the first pair at or after the drawn one, or an absent key now and then.
        auto it = model.lower_bound(key);
        if (it == model.end()) {
          index.Erase(key);
          continue;
        }
        index.Erase(it->first);
        model.erase(it);
      }
      if (op % 97 == 0 || op == c.operations - 1) {
        ASSERT_EQ(index.size(), model.size());
        for (const auto& [k, slot] : model) ASSERT_EQ(index.Find(k), slot) << op;
        ASSERT_EQ(index.Find(key), model.count(key) ? model[key] : PairIndex::kAbsent);
      }
    }
    for (const auto& [k, slot] : model) index.Erase(k);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Find(Key(1, 2)), PairIndex::kAbsent);
  }
}

}  // namespace
}  // namespace wisp::physics_detail
