/*
 * Joins the JSON library to the atomic file functions, turning exceptions and parse failures into
 * error text that names the file.
 */
#include "platform/store/json_file.h"

#include "platform/reflect/json_reader.h"

namespace wisp {

namespace {

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

}  // namespace

std::optional<std::string> CompactJson(const Json& json, std::string& error) {
  try {
    // With its default settings dump() throws on invalid UTF-8; catching it here keeps exceptions
    // from reaching callers.
    return json.dump();
  } catch (const nlohmann::json::exception& e) {
    error = JsonExceptionText(e);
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
  std::string why;
  auto json = ParseJson(*text, JsonComments::Rejected, why);
  // ReadFile succeeded, so the file exists and missing is false; this tells damaged content from a
  // first run.
  if (!json) error = {false, Quoted(path) + " " + why};
  return json;
}

}  // namespace wisp
