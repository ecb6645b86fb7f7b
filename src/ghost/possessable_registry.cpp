/*
 * Keeps a process-wide list in which each Possessable stores its own index, so Remove blanks a
 * slot without searching or shifting the others.
 */
#include "ghost/possessable_registry.h"

#include <algorithm>

#include "ghost/possessable.h"

namespace wisp {

namespace {
std::vector<Possessable*> g_listed;  // null where one left, until the next compaction
size_t g_gaps = 0;
}  // namespace

void PossessableRegistry::Compact() {
  std::erase(g_listed, nullptr);
  // Erasing moves entries down, so their stored indices must be rewritten.
  for (size_t i = 0; i < g_listed.size(); ++i) g_listed[i]->registrySlot_ = i;
  g_gaps = 0;
}

void PossessableRegistry::Add(Possessable& p) {
  if (p.registrySlot_ != Possessable::kUnlisted) return;
  p.registrySlot_ = g_listed.size();
  g_listed.push_back(&p);
}

void PossessableRegistry::Remove(Possessable& p) {
  if (p.registrySlot_ == Possessable::kUnlisted) return;
  g_listed[p.registrySlot_] = nullptr;
  p.registrySlot_ = Possessable::kUnlisted;
  // With ten slots, the sixth gap triggers compaction.
  if (++g_gaps > g_listed.size() / 2) Compact();
}

const std::vector<Possessable*>& PossessableRegistry::All() {
  // Callers therefore get a list without nulls.
  if (g_gaps) Compact();
  return g_listed;
}

}  // namespace wisp
