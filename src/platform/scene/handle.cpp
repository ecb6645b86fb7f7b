#include "platform/scene/handle.h"

namespace wisp {

namespace handles {
// Constant-initialised: components made while registering types (to read their defaults) may
// run before this file's dynamic initialisers would. The browser's older standard library cannot
// build a vector at compile time; there the table is initialised before any other file's start-up
// code instead.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#define WISP_EARLY_TABLE(decl) decl __attribute__((init_priority(101)))
#else
#define WISP_EARLY_TABLE(decl) constinit decl
#endif
WISP_EARLY_TABLE(std::vector<Slot> g_slots);
static WISP_EARLY_TABLE(std::vector<uint32_t> g_free);
}  // namespace handles

Handled::Handled() {
  using namespace handles;
  if (g_slots.empty()) g_slots.emplace_back();  // slot 0 is never used, so a zeroed Ref is empty
  if (!g_free.empty()) {
    index_ = g_free.back();
    g_free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(g_slots.size());
    g_slots.push_back({});
  }
  g_slots[index_].target = this;
  generation_ = g_slots[index_].generation;
}

Handled::~Handled() {
  using namespace handles;
  Slot& s = g_slots[index_];
  s.target = nullptr;
  if (++s.generation == 0) s.generation = 1;
  g_free.push_back(index_);
}

}  // namespace wisp
