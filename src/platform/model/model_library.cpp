/*
 * Resolves model paths to shared models through one static map. Load answers from the map first;
 * otherwise it checks the extension, locates the file under the content roots, imports it and
 * stores the outcome. CheckFile imports directly, bypassing the map.
 */
#include "platform/model/model_library.h"

#include <map>

#include "platform/log/log.h"
#include "platform/model/gltf_import.h"
#include "platform/reflect/resources.h"

namespace wisp {

namespace {
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<const Model>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Model>, std::less<>> cache;
  return cache;
}
}  // namespace

bool ModelLibrary::IsModelPath(std::string_view path) { return path.ends_with(".glb") || path.ends_with(".gltf"); }

std::optional<std::filesystem::path> ModelLibrary::Locate(std::string_view path) {
  if (!Resources::IsSafeRelativePath(path)) return std::nullopt;
  for (const std::filesystem::path& root : Resources::contentRoots()) {
    const std::filesystem::path file = root / "Models" / std::string(path);
    std::error_code ec;
    // With ec, a file system error counts as not found and the search moves to the next root.
    if (std::filesystem::is_regular_file(file, ec) && Resources::IsInside(file, root / "Models")) return file;
  }
  return std::nullopt;
}

std::shared_ptr<const Model> ModelLibrary::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const Model> model;
  if (!IsModelPath(path)) {
    Log::Error("model \"" + std::string(path) + "\" is not a .glb or .gltf file");
  } else if (auto file = Locate(path)) {
    std::string error;
    model = ImportGltf(*file, error);
    if (!model) Log::Error(file->string() + ": " + error);
  } else {
    Log::Error("model \"" + std::string(path) + "\" not found in Models/");
  }
  // Null is stored too, so a failed path is not retried until ClearCache.
  cache.emplace(std::string(path), model);
  return model;
}

std::vector<std::string> ModelLibrary::CheckFile(const std::filesystem::path& file) {
  std::string error;
  if (ImportGltf(file, error)) return {};
  return {file.string() + ": " + error};
}

// Models already handed out live on through their shared pointers.
void ModelLibrary::ClearCache() { Cache().clear(); }

}  // namespace wisp
