// Preferences kept in memory for one run: the store before one is opened, the fallback when the
// store file cannot be used, and the store of tests.
#pragma once

#include <functional>
#include <map>

#include "platform/store/prefs_backend.h"

namespace wisp {

class MemoryPrefsBackend final : public PrefsBackend {
 public:
  std::optional<PrefValue> Get(std::string_view key) override;
  bool Has(std::string_view key) override;
  bool Put(std::string_view key, const PrefValue& value) override;
  bool Erase(std::string_view key) override;
  bool EraseAll() override;
  bool Flush() override { return true; }
  std::vector<std::pair<std::string, PrefValue>> All() override;

 private:
  std::map<std::string, PrefValue, std::less<>> entries_;
};

}  // namespace wisp
