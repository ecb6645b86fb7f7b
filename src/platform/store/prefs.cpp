/*
 * Gives typed access to a single process-wide preferences backend, which starts as a store in
 * memory and can be swapped with UseBackend. Reads return the default when a key is absent or
 * holds the other type, and a type mismatch is logged once per key. Writes and deletes go to the
 * backend and clear that key's mark.
 */
#include "platform/store/prefs.h"

#include <set>

#include "platform/log/log.h"
#include "platform/store/memory_prefs_backend.h"

namespace wisp {

namespace {

std::unique_ptr<PrefsBackend>& Backend() {
  static std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
  return backend;
}

// Keys already reported for a wrong-typed read, so a value read every frame logs once.
std::set<std::string, std::less<>>& ReportedKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

// Once a key is written or deleted, a later mismatch is news again and gets its own warning.
void Forget(std::string_view key) {
  auto& reported = ReportedKeys();
  if (reported.empty()) return;
  if (auto it = reported.find(key); it != reported.end()) reported.erase(it);
}

void ReportWrongType(std::string_view key, const char* holds, const char* wanted, const std::string& fallback) {
  // emplace reports whether the key was new, so the check and the mark are one step.
  if (!ReportedKeys().emplace(key).second) return;
  Log::Warning("Prefs: \"" + std::string(key) + "\" holds " + holds + ", not " + wanted +
               "; reading the default " + fallback);
}

}  // namespace

void Prefs::Close() { UseBackend(std::make_unique<MemoryPrefsBackend>()); }

// The backend must not be null, since the other methods use it unchecked. Marks are cleared
// because they describe values in the old store.
void Prefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
  Backend().reset();  // the old store closes before the new one takes over
  Backend() = std::move(backend);
  ReportedKeys().clear();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  auto value = Backend()->Get(key);
  if (!value) return defaultValue;
  if (const int* i = std::get_if<int>(&*value)) return *i;
  ReportWrongType(key, "a string", "an int", std::to_string(defaultValue));
  return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto value = Backend()->Get(key);
  if (!value) return std::string(defaultValue);
  // Moves out of the local copy that Get returned, so the stored value isn't touched.
  if (std::string* s = std::get_if<std::string>(&*value)) return std::move(*s);
  ReportWrongType(key, "an int", "a string", "\"" + std::string(defaultValue) + "\"");
  return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
  Backend()->Put(key, value);
  Forget(key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Backend()->Put(key, std::string(value));
  Forget(key);
}

bool Prefs::HasKey(std::string_view key) { return Backend()->Has(key); }

void Prefs::DeleteKey(std::string_view key) {
  Backend()->Erase(key);
  Forget(key);
}

void Prefs::DeleteAll() {
  Backend()->EraseAll();
  ReportedKeys().clear();
}

void Prefs::Save() { Backend()->Flush(); }

// Doesn't sort by itself: the order is the one the backend's All() gives. Types are lost in the
// text, so the int 5 and the string "5" look the same.
std::vector<std::pair<std::string, std::string>> Prefs::AllSorted() {
  std::vector<std::pair<std::string, std::string>> lines;
  for (auto& [key, value] : Backend()->All()) {
    if (const int* i = std::get_if<int>(&value)) lines.emplace_back(std::move(key), std::to_string(*i));
    else lines.emplace_back(std::move(key), std::move(std::get<std::string>(value)));
  }
  return lines;
}

}  // namespace wisp
