#include "platform/store/sqlite_prefs_backend.h"

#include <sqlite3.h>

#include "platform/log/log.h"
#include "platform/store/persistent_storage.h"

namespace wisp {

namespace {

// Pragmas run before anything touches the table. Exclusive locking must come before WAL so the
// WAL index lives in the process instead of a shared-memory file.
constexpr const char* kSettings =
    "PRAGMA locking_mode=EXCLUSIVE;"
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL CHECK (typeof(value) = 'text' OR"
    "  (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID;";

// A prepared statement kept for the life of the connection.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// One use of a kept statement: binds, and resets it afterwards so it holds no read transaction.
class StatementUse {
 public:
  explicit StatementUse(const Statement& s) : stmt_(s.get()) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  // The text must outlive the step (it is not copied).
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text64(stmt_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  void BindValue(int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(stmt_, index, *i);
    else BindText(index, std::get<std::string>(value));
  }
  int Step() { return sqlite3_step(stmt_); }
  // The value of a column that the table guarantees to be an in-range INTEGER or TEXT.
  PrefValue Column(int index) const {
    if (sqlite3_column_type(stmt_, index) == SQLITE_INTEGER) return sqlite3_column_int(stmt_, index);
    return ColumnText(index);
  }
  std::string ColumnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
  }

 private:
  sqlite3_stmt* stmt_;
};

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = ErrorOf(db);
  return false;
}

// A single-text-row pragma such as journal_mode or quick_check.
bool QueryText(sqlite3* db, const char* sql, std::string& result, std::string& error) {
  Statement s;
  if (!s.Prepare(db, sql)) {
    error = ErrorOf(db);
    return false;
  }
  StatementUse use(s);
  if (use.Step() != SQLITE_ROW) {
    error = ErrorOf(db);
    return false;
  }
  result = use.ColumnText(0);
  return true;
}

// quick_check reports "*** in database main ***\n<problem>..."; the problem line alone.
std::string FirstProblem(const std::string& report) {
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    if (report.compare(start, 3, "***") != 0 && end > start) return report.substr(start, end - start);
    start = end + 1;
  }
  return "the integrity check fails";
}

bool Configure(sqlite3* db, std::string& error) {
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file is read-only";
    return false;
  }
  if (!Exec(db, kSettings, error)) return false;
  std::string mode;
  if (!QueryText(db, "PRAGMA journal_mode;", mode, error)) return false;
  if (mode != "wal") {
    error = "the journal cannot be switched to WAL (it stays " + mode + ")";
    return false;
  }
  std::string check;
  if (!QueryText(db, "PRAGMA quick_check(1);", check, error)) return false;
  if (check != "ok") {
    error = "the file is damaged: " + FirstProblem(check);
    return false;
  }
  // Takes the exclusive lock now, so a second game finds the store busy at once.
  return Exec(db, kSchema, error) && Exec(db, "BEGIN EXCLUSIVE; COMMIT;", error);
}

}  // namespace

struct SqlitePrefsBackend::Statements {
  Statement get, put, erase, eraseAll, all;

  bool Prepare(sqlite3* db) {
    return get.Prepare(db, "SELECT value FROM prefs WHERE key = ?1") &&
           put.Prepare(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                       " ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
           erase.Prepare(db, "DELETE FROM prefs WHERE key = ?1") &&
           eraseAll.Prepare(db, "DELETE FROM prefs") &&
           all.Prepare(db, "SELECT key, value FROM prefs ORDER BY key");
  }
};

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::filesystem::path& file,
                                                             std::string& error) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = ErrorOf(db);
    sqlite3_close(db);
    return nullptr;
  }
  auto statements = std::make_unique<Statements>();
  if (!Configure(db, error) || !statements->Prepare(db)) {
    if (error.empty()) error = ErrorOf(db);
    if ((sqlite3_errcode(db) & 0xff) == SQLITE_BUSY) error = "another running game holds it: " + error;
    statements.reset();
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<SqlitePrefsBackend>(new SqlitePrefsBackend(db, std::move(statements)));
}

SqlitePrefsBackend::SqlitePrefsBackend(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
  statements_.reset();  // statements go before the connection
  sqlite3_close(db_);   // the last connection checkpoints and removes the WAL
}

// A committed change reaches the folder's lasting copy at once (in the browser, its database).
static bool Committed(bool ok) {
  if (ok) PersistentStorage::Flush();
  return ok;
}

bool SqlitePrefsBackend::Failed(const char* what, std::optional<std::string_view> key) {
  std::string line = std::string("Prefs: cannot ") + what;
  if (key) line += " \"" + std::string(*key) + "\"";
  Log::Error(line + ": " + ErrorOf(db_));
  return false;
}

std::optional<PrefValue> SqlitePrefsBackend::Get(std::string_view key) {
  StatementUse use(statements_->get);
  use.BindText(1, key);
  const int rc = use.Step();
  if (rc == SQLITE_ROW) return use.Column(0);
  if (rc != SQLITE_DONE) Failed("read", key);
  return std::nullopt;
}

bool SqlitePrefsBackend::Has(std::string_view key) {
  StatementUse use(statements_->get);
  use.BindText(1, key);
  const int rc = use.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Failed("read", key);
  return rc == SQLITE_ROW;
}

bool SqlitePrefsBackend::Put(std::string_view key, const PrefValue& value) {
  StatementUse use(statements_->put);
  use.BindText(1, key);
  use.BindValue(2, value);
  return Committed(use.Step() == SQLITE_DONE) || Failed("write", key);
}

bool SqlitePrefsBackend::Erase(std::string_view key) {
  StatementUse use(statements_->erase);
  use.BindText(1, key);
  return Committed(use.Step() == SQLITE_DONE) || Failed("delete", key);
}

bool SqlitePrefsBackend::EraseAll() {
  StatementUse use(statements_->eraseAll);
  return Committed(use.Step() == SQLITE_DONE) || Failed("delete every key", std::nullopt);
}

bool SqlitePrefsBackend::Flush() {
  // A checkpoint copies the WAL into the file with fsyncs on both sides; TRUNCATE also empties it.
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return rc == SQLITE_OK || Failed("save", std::nullopt);
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefsBackend::All() {
  std::vector<std::pair<std::string, PrefValue>> entries;
  StatementUse use(statements_->all);
  int rc;
  while ((rc = use.Step()) == SQLITE_ROW) entries.emplace_back(use.ColumnText(0), use.Column(1));
  if (rc != SQLITE_DONE) Failed("list the keys", std::nullopt);
  return entries;
}

}  // namespace wisp
