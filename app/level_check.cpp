/*
 * Builds a level without activating it, gathers what went wrong on the way, and destroys it again.
 */
#include "level_check.h"

#include <filesystem>

#include "core/level_view.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"

namespace wisp {

namespace fs = std::filesystem;

std::vector<std::string> LevelProblems(const std::string& level) {
  std::error_code ec;
  const bool isFile = fs::is_regular_file(level, ec);
  std::string error;
  const Prefab* prefab = isFile ? Resources::LoadFile(level, error) : Resources::Load(level, error);
  // With no prefab there is nothing to build, so the load error is the only entry.
  if (!prefab) return {error};
  InstantiateResult built = TryInstantiate(*prefab, nullptr, /*activate=*/false);
  std::vector<std::string> problems = std::move(built.errors);
  // Building can report errors and still give a root, which must be destroyed either way.
  if (built.root) {
    if (!built.root->GetComponent<LevelView>())
      problems.push_back(prefab->file().string() + ": the root object \"" + built.root->name() + "\" has no LevelView");
    SceneManager::Get().DestroyImmediate(*built.root);
  }
  return problems;
}

}  // namespace wisp
