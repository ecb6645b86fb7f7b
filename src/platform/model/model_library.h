// The models of the game: glTF files under content/Models, each read and checked once and kept
// by path. A missing or unusable file is one log line naming the file and what is wrong, and
// reads as null from then on (whatever uses it draws nothing and the game goes on).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/model.h"

namespace wisp {

class ModelLibrary {
 public:
  // The model at a path under content/Models ("Face.glb").
  static std::shared_ptr<const Model> Load(std::string_view path);
  // <root>/Models/<path> in the first content root that has it.
  static std::optional<std::filesystem::path> Locate(std::string_view path);
  // The content checker's reading of one model file: its problem, if any.
  static std::vector<std::string> CheckFile(const std::filesystem::path& file);
  // Whether a path names a model file (.glb or .gltf).
  static bool IsModelPath(std::string_view path);
  static void ClearCache();
};

}  // namespace wisp
