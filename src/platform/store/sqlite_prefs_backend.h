// Preferences in one SQLite file: one table of (key, value), the value an INTEGER (32-bit range)
// or TEXT, enforced by the table itself. Keys and values only ever travel as bound parameters.
//
// Settings: WAL journal, synchronous=NORMAL, exclusive locking (one game process owns the file
// while it runs; a second one finds it busy and falls back to memory).
// - A change is committed when Put/Erase returns: it is in the WAL in the OS, so it survives the
//   game crashing or being killed at any later moment.
// - A power cut or OS crash may lose the changes since the last checkpoint (Flush, or SQLite's
//   automatic one every 1000 WAL pages), never corrupts the file: the store comes back as it was at
//   some committed moment.
// The connection is used from the main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/store/prefs_backend.h"
#include "platform/store/write_failure_report.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wisp {

class SqlitePrefsBackend final : public PrefsBackend {
 public:
  // Opens (creating it if needed) and checks the store file. Null, with the reason in `error`, when
  // it cannot be used: not a database, damaged, read-only, locked by another game, no such folder.
  static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& file, std::string& error);
  // Opens an existing store for reading only (listing it): nothing is created or changed, so a
  // read-only file or folder serves. Null, with the reason, when it cannot be read.
  static std::unique_ptr<SqlitePrefsBackend> OpenReadOnly(const std::filesystem::path& file, std::string& error);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  std::optional<PrefValue> Get(std::string_view key) override;
  bool Has(std::string_view key) override;
  bool Put(std::string_view key, const PrefValue& value) override;
  bool Erase(std::string_view key) override;
  bool EraseAll() override;
  bool Flush() override;
  std::vector<std::pair<std::string, PrefValue>> All() override;

 private:
  struct Statements;
  SqlitePrefsBackend(sqlite3* db, std::unique_ptr<Statements> statements);
  std::string ErrorLine(const char* what, std::optional<std::string_view> key) const;
  bool Failed(const char* what, std::optional<std::string_view> key);  // logs; false
  // A change's outcome; a run of failed changes (a full disk) is logged once.
  bool Written(int rc, const char* what, std::optional<std::string_view> key);

  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
  WriteFailureReport writeFailures_{"the preferences store"};
  std::set<std::string, std::less<>> outOfRange_;  // keys already reported for a value beyond an int
};

}  // namespace wisp
