// The one way text becomes JSON. Every JSON the game reads (content, saved records, input scripts,
// settings) goes through ParseJson, which never throws: whatever is wrong with the text (not JSON,
// cut short, a number no double holds, nesting deeper than any real file) comes back as one
// sentence that the caller puts after the file's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/json.h"

namespace wisp {

// Deepest nesting of arrays and objects accepted. Shipped content stays within a dozen levels; the
// limit keeps every recursive walk over a document far from the stack's end.
inline constexpr int kMaxJsonDepth = 256;

enum class JsonComments { Rejected, Allowed };

// The document, or nothing with the reason in `error`: "is empty", "is truncated (…)", "is not
// valid JSON: …", "nests deeper than 256 levels (…)".
std::optional<Json> ParseJson(std::string_view text, JsonComments comments, std::string& error);

// A whole number within the int range, or nothing (not a whole number, or one that would wrap).
std::optional<int> JsonToInt(const Json& v);
// A number a float holds (within ±FLT_MAX), or nothing.
std::optional<float> JsonToFloat(const Json& v);

// nlohmann's message without its "[json.exception.<kind>.<id>] " tag.
std::string JsonExceptionText(const nlohmann::json::exception& e);

}  // namespace wisp
