// Prefs::Open lives with the SQLite backend: the rest of the store knows backends only through
// PrefsBackend, so programs that never open a store file do not link SQLite.
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/store/sqlite_prefs_backend.h"

namespace wisp {

bool Prefs::Open(const std::filesystem::path& file) {
  Close();
  std::string error;
  auto store = SqlitePrefsBackend::Open(file, error);
  if (!store) {
    Log::Error("Prefs: cannot use the store \"" + file.string() + "\" (" + error +
               "); preferences are kept in memory for this run");
    return false;
  }
  UseBackend(std::move(store));
  return true;
}

}  // namespace wisp
