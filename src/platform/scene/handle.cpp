#include "platform/scene/handle.h"

namespace wisp {

namespace handles {
// Constant-initialised, so handles made by registration blocks of other files at start-up find
// the table ready whatever the order files initialise in.
constinit std::vector<Slot> g_slots;
constinit static std::vector<uint32_t> g_free;
}  // namespace handles

Handled::Handled() {
  using namespace handles;
  if (!g_free.empty()) {
    index_ = g_free.back();
    g_free.pop_back();
  } else {
    if (g_slots.empty()) g_slots.push_back({});  // slot 0 is never used, so a zeroed Ref is empty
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
