// Where the preferences live. The store keeps each key with a typed value (an int or a string);
// the Prefs front decides what a wrong-typed read means. Desktop builds store them in SQLite, tests
// and fallbacks in memory; a browser build brings its own backend.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace wisp {

using PrefValue = std::variant<int, std::string>;

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;

  // The stored value, or nothing when the key is absent. A failed read is logged and reads as absent.
  virtual std::optional<PrefValue> Get(std::string_view key) = 0;
  virtual bool Has(std::string_view key) = 0;
  // Each change is committed before it returns; false (logged) when the store refused it.
  virtual bool Put(std::string_view key, const PrefValue& value) = 0;
  virtual bool Erase(std::string_view key) = 0;
  virtual bool EraseAll() = 0;
  // Makes every committed change durable against a power cut too.
  virtual bool Flush() = 0;
  // Every entry, sorted by key bytes.
  virtual std::vector<std::pair<std::string, PrefValue>> All() = 0;
};

}  // namespace wisp
