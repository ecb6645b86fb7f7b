/*
 * Translates between keys and their names through the EnumNames table, scanning it to find a name
 * and indexing it to find a value.
 */
#include "platform/input/key_code.h"

#include <cctype>

namespace wisp {

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (const EnumName& n : EnumNames<KeyCode>::kNames)
    if (n.value != 0 && SameIgnoringCase(name, n.name)) return static_cast<KeyCode>(n.value);
  return std::nullopt;
}

const char* KeyCodeName(KeyCode key) {
  const int i = static_cast<int>(key);
  // Indexing works because each entry's position equals its value, so a new key needs the same
  // place in enum and table.
  return i >= 0 && i < kKeyCodeCount ? EnumNames<KeyCode>::kNames[i].name : "None";
}

}  // namespace wisp
