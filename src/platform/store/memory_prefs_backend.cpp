/*
 * Implements the preferences store on a sorted map, with nothing written to disk. The map's
 * transparent comparison lets lookups use a string_view without building a string.
 */
#include "platform/store/memory_prefs_backend.h"

namespace wisp {

std::optional<PrefValue> MemoryPrefsBackend::Get(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool MemoryPrefsBackend::Has(std::string_view key) { return entries_.find(key) != entries_.end(); }

bool MemoryPrefsBackend::Put(std::string_view key, const PrefValue& value) {
  auto it = entries_.find(key);
  // The key is copied into a string only when it is new.
  if (it == entries_.end()) entries_.emplace(std::string(key), value);
  else it->second = value;
  return true;
}

bool MemoryPrefsBackend::Erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
  // Erasing an absent key still counts as success.
  return true;
}

bool MemoryPrefsBackend::EraseAll() {
  entries_.clear();
  return true;
}

std::vector<std::pair<std::string, PrefValue>> MemoryPrefsBackend::All() {
  // Copies the entries in key order, so callers may move from the result.
  return {entries_.begin(), entries_.end()};
}

}  // namespace wisp
