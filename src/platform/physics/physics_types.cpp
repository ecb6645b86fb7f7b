/*
 * Converts body constraint flags between JSON and their bit form, and describes the accepted JSON
 * as a schema. Reading reduces a string or an array to a list of names and ORs their bits
 * together; writing and the schema draw on the same name table. A value that is refused reports an
 * error and leaves the output unassigned.
 */
#include "platform/physics/physics_types.h"

#include <string>

namespace wisp {

namespace {

using Names = EnumNames<RigidbodyConstraints>;

bool FlagByName(std::string_view name, int& out) {
  for (const EnumName& n : Names::kNames)
    if (name == n.name) {
      out = n.value;
      return true;
    }
  return false;
}

// Strips spaces only; a tab or newline stays in the name and makes the lookup fail.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

void Codec<RigidbodyConstraints>::Read(const Json& v, RigidbodyConstraints& out, ReadContext& ctx) {
  constexpr int kAll = static_cast<int>(RigidbodyConstraints::FreezeAll);
  if (v.is_number_integer()) {
    const int bits = v.get<int>();
    // Bit 0 belongs to no flag, so 1 and 127 are refused as well as negative numbers; 6 passes as
    // X and Y position.
    if (bits & ~kAll) ctx.Error("constraint bits must be within FreezeAll (126)");
    else out = static_cast<RigidbodyConstraints>(bits);
    return;
  }
  std::vector<std::string> names;
  if (v.is_string()) {
    std::string_view rest = v.get_ref<const std::string&>();
    while (true) {
      const size_t cut = rest.find_first_of("|,");
      // An empty piece is kept, so "" or a trailing '|' is refused as an unknown name, whereas an
      // empty array yields None.
      names.emplace_back(Trim(rest.substr(0, cut)));
      if (cut == std::string_view::npos) break;
      rest.remove_prefix(cut + 1);
    }
  } else if (v.is_array()) {
    for (const Json& item : v) {
      if (!item.is_string()) {
        ctx.Error("expected constraint names");
        return;
      }
      names.push_back(item.get<std::string>());
    }
  } else {
    ctx.Error("expected constraint names or a number");
    return;
  }
  int bits = 0;
  for (const std::string& name : names) {
    int flag = 0;
    if (!FlagByName(name, flag)) {
      ctx.Error("unknown constraint \"" + name + "\"");
      return;
    }
    // "FreezePositionY | FreezeRotation" gives 4 | 112 = 116.
    bits |= flag;
  }
  out = static_cast<RigidbodyConstraints>(bits);
}

Json Codec<RigidbodyConstraints>::Write(RigidbodyConstraints c) {
  const int bits = static_cast<int>(c);
  // An exact match comes first, so 14 is written as "FreezePosition" and 0 as "None" rather than
  // as lists.
  for (const EnumName& n : Names::kNames)
    if (n.value == bits) return n.name;
  Json list = Json::array();
  // The power-of-two test skips the combined names, so 116 lists FreezePositionY and the three
  // rotation axes without also naming FreezeRotation.
  for (const EnumName& n : Names::kNames)
    if (n.value != 0 && (n.value & (n.value - 1)) == 0 && (bits & n.value)) list.push_back(n.name);
  return list;
}

Json Codec<RigidbodyConstraints>::Schema() {
  Json names = Json::array();
  for (const EnumName& n : Names::kNames) names.push_back(n.name);
  return {{"anyOf", Json::array({{{"type", "integer"}},
                                 {{"type", "string"}},
                                 {{"type", "array"}, {"items", {{"enum", names}}}}})}};
}

}  // namespace wisp
