// The content files of one kind (animator controllers, clip files): read and parsed once, kept by
// resource path, and checked the same way by the content checker. A missing or unreadable file is
// kept as null, with one log line; each problem inside a readable file is its own line.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/reflect/resources.h"

namespace wisp {

template <class T>
class ParsedFiles {
 public:
  using Parser = std::shared_ptr<T> (*)(const Json& json, const std::string& source, std::vector<std::string>& errors);

  // `folder` is the content folder the paths are under ("Animators"), `kind` names a file of this
  // kind in the line about a missing one ("animator controller").
  ParsedFiles(const char* folder, const char* kind, Parser parse) : folder_(folder), kind_(kind), parse_(parse) {}

  std::shared_ptr<const T> Load(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::shared_ptr<const T> result;
    if (auto file = Resources::Locate(folder_, path)) {
      std::string error;
      if (auto doc = Resources::ReadJsonFile(*file, error)) {
        std::vector<std::string> errors;
        result = parse_(*doc, file->string(), errors);
        for (const std::string& e : errors) Log::Error(e);
      } else {
        Log::Error(file->string() + " " + error);
      }
    } else {
      Log::Error(std::string(kind_) + " \"" + std::string(path) + "\" not found in " + folder_ + "/");
    }
    cache_.emplace(std::string(path), result);
    return result;
  }

  std::vector<std::string> Check(const std::filesystem::path& file) const {
    std::string error;
    std::vector<std::string> errors;
    auto doc = Resources::ReadJsonFile(file, error);
    if (!doc) errors.push_back(file.string() + " " + error);
    else parse_(*doc, file.string(), errors);
    return errors;
  }

  void Clear() { cache_.clear(); }

 private:
  const char* folder_;
  const char* kind_;
  Parser parse_;
  std::map<std::string, std::shared_ptr<const T>, std::less<>> cache_;
};

}  // namespace wisp
