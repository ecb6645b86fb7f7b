// Content on disk. Content roots are searched in order (roots given with --content first, the
// shipped content/ last); a resource path such as "Levels/Level_001" names
// <root>/Resources/Levels/Level_001.json in the first root that has it, a scene path such as
// "Scenes/Game" names <root>/Scenes/Game.json. Paths never leave their root.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/json.h"

namespace wisp {

// A parsed template: the root object of a resource file, read once and kept.
class Prefab {
 public:
  Prefab(std::string path, std::filesystem::path file, Json root)
      : path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {}
  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }
  const Json& root() const { return root_; }

 private:
  std::string path_;
  std::filesystem::path file_;
  Json root_;
};

class Resources {
 public:
  static void SetContentRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& contentRoots();

  // The template at a resource path, parsed once and cached; null with a log line when it is
  // missing or cannot be parsed.
  static const Prefab* Load(std::string_view resourcePath);
  // Like Load, with the reason instead of a log line.
  static const Prefab* Load(std::string_view resourcePath, std::string& error);
  // A template read from any file (authoring: --level with a file path); cached by file.
  static const Prefab* LoadFile(const std::filesystem::path& file, std::string& error);
  // Forgets cached templates whose files changed on disk (or all of them).
  static void Invalidate(const std::filesystem::path& file);
  static void ClearCache();

  // <root>/<folder>/<path>.json in the first root that has it.
  static std::optional<std::filesystem::path> Locate(std::string_view folder, std::string_view path);
  // A relative path of plain names: no "..", no "." segments, no leading '/', no backslash.
  static bool IsSafeRelativePath(std::string_view path);
  // Whether `file`, links resolved, lies inside `folder` (links resolved too).
  static bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder);
  // Reads and parses a content JSON file (comments allowed).
  static std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace wisp
