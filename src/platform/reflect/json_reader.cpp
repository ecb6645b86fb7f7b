/*
 * Turns text into a JSON document, and JSON numbers into int or float, giving an empty optional
 * for a bad value. ParseJson turns away blank text, then scans for excessive nesting, and only
 * then runs the nlohmann parser, whose exceptions become an error sentence. The number functions
 * work on values already parsed and share no state with it.
 */
#include "platform/reflect/json_reader.h"

#include <cmath>
#include <limits>

namespace wisp {

namespace {

// The byte offset where nesting first goes past the limit, if it does. Skips strings and comments
// the way the parser reads them; a text the parser would reject anyway may be judged loosely.
std::optional<size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      // With the limit at 256, that many nested brackets pass and the 257th opening returns its
      // offset.
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

// Unsigned values are tested first because reading one as int64_t could wrap: 18446744073709551615
// would become -1 and pass the range test below. A value stored as floating point, such as 2.0,
// gives nothing.
std::optional<int> JsonToInt(const Json& v) {
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v.get<uint64_t>());
  }
  if (!v.is_number_integer()) return std::nullopt;
  const int64_t i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

std::optional<float> JsonToFloat(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // The test is negated so that NaN, which fails the comparison, is refused along with 1e39.
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

std::string JsonExceptionText(const nlohmann::json::exception& e) {
  std::string_view message = e.what();
  if (!message.empty() && message.front() == '[') {
    if (size_t end = message.find("] "); end != std::string_view::npos) message.remove_prefix(end + 2);
  }
  return std::string(message);
}

std::optional<Json> ParseJson(std::string_view text, JsonComments comments, std::string& error) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "is empty";
    return std::nullopt;
  }
  if (auto at = TooDeepAt(text)) {
    error = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " + std::to_string(*at) + ")";
    return std::nullopt;
  }
  try {
    return Json::parse(text, nullptr, true, comments == JsonComments::Allowed);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts its read past the end, so for the 5 bytes {"a": the error sits at byte 6,
    // which tells a cut text from a malformed one.
    if (e.byte > text.size()) error = "is truncated (it ends after " + std::to_string(text.size()) + " bytes)";
    else error = "is not valid JSON: " + JsonExceptionText(e);
  } catch (const nlohmann::json::exception& e) {
    error = "is not valid JSON: " + JsonExceptionText(e);
  }
  return std::nullopt;
}

}  // namespace wisp
