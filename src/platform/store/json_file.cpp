#include "platform/store/json_file.h"

#include <string_view>

namespace wisp {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well.
std::string WithoutExceptionTag(std::string_view message) {
  if (!message.empty() && message.front() == '[') {
    if (size_t end = message.find("] "); end != std::string_view::npos) message.remove_prefix(end + 2);
  }
  return std::string(message);
}

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

}  // namespace

std::optional<std::string> CompactJson(const Json& json, std::string& error) {
  try {
    return json.dump();
  } catch (const nlohmann::json::exception& e) {
    error = WithoutExceptionTag(e.what());
    return std::nullopt;
  }
}

WriteResult WriteJsonAtomic(const std::filesystem::path& path, const Json& json) {
  std::string error;
  auto text = CompactJson(json, error);
  if (!text) return {false, "cannot write " + Quoted(path) + ": " + error};
  return WriteFileAtomic(path, *text);
}

std::optional<Json> ReadJson(const std::filesystem::path& path, ReadError& error) {
  auto text = ReadFile(path, &error);
  if (!text) return std::nullopt;
  auto fail = [&](const std::string& what) -> std::optional<Json> {
    error = {false, Quoted(path) + " " + what};
    return std::nullopt;
  };
  if (text->find_first_not_of(" \t\r\n") == std::string::npos) return fail("is empty");
  try {
    return Json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    if (e.byte > text->size()) return fail("is truncated (it ends after " + std::to_string(text->size()) + " bytes)");
    return fail("is not valid JSON: " + WithoutExceptionTag(e.what()));
  }
}

}  // namespace wisp
