// The preferences store: ints and strings by key, for the whole process. Keys are stored verbatim
// (any bytes, case-sensitive). Every set is committed before it returns; every read asks the store
// (there is no cache to go stale). Main thread only.
//
// Until Open succeeds the store is an empty in-memory one. Open on a file that cannot be used (not
// a database, damaged, read-only, held by another running game) logs one error line and the game
// goes on with an empty in-memory store for the run; the file is left untouched.
//
// Durability of the SQLite store: a set survives the game crashing or being killed the moment it
// returns; a power cut or OS crash keeps everything up to the last Save (or automatic checkpoint)
// and never leaves a damaged store. See sqlite_prefs_backend.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/prefs_backend.h"

namespace wisp {

// The store file's name inside the data dir.
inline constexpr const char* kPrefsFileName = "prefs.sqlite3";

class Prefs {
 public:
  // Opens the SQLite store at `file` (created if missing). False, logged, when the game runs on an
  // in-memory store instead. Closes the store that was open. Defined with the SQLite backend
  // (sqlite_prefs_open.cpp), so only programs that open a store link SQLite.
  static bool Open(const std::filesystem::path& file);
  // Closes the store (checkpointing it); the process goes back to an empty in-memory store.
  static void Close();
  // Hands the store over to another backend (a browser build's; tests).
  static void UseBackend(std::unique_ptr<PrefsBackend> backend);

  // A key that holds the other type reads as the default, with one log line naming the key and
  // both types (once per key until it is written again).
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Makes every set so far survive a power cut too (a checkpoint with fsync).
  static void Save();

  // (key, value as text) for every key, sorted by key: ints in decimal, strings verbatim.
  static std::vector<std::pair<std::string, std::string>> AllSorted();
};

}  // namespace wisp
