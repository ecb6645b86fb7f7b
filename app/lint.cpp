#include "lint.h"

#include <algorithm>

#include "platform/anim/animator_controller.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"

namespace wisp {

namespace fs = std::filesystem;

namespace {
// The folders of a content root that lint reads: templates, scenes, animator controllers and
// animation clips.
const char* const kCheckedFolders[] = {"Resources", "Scenes", "Animators", "Animations"};

std::vector<std::string> CheckFile(const fs::path& file) {
  const fs::path folder = file.parent_path().filename();
  if (folder == "Animators") return AnimatorController::CheckFile(file);
  if (folder == "Animations") return AnimationClipSet::CheckFile(file);
  return CheckContentFile(file);
}

std::vector<fs::path> FilesOf(const fs::path& target) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_regular_file(target, ec)) return {target};
  for (const char* folder : kCheckedFolders) {
    const fs::path dir = target / folder;
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

int LintContent(const std::vector<fs::path>& targets, std::ostream& out) {
  int problems = 0;
  for (const fs::path& target : targets) {
    std::error_code ec;
    if (!fs::exists(target, ec)) {
      out << target.string() << ": no such file or folder\n";
      ++problems;
      continue;
    }
    for (const fs::path& file : FilesOf(target)) {
      for (const std::string& e : CheckFile(file)) {
        out << e << '\n';
        ++problems;
      }
    }
  }
  return problems;
}

}  // namespace wisp
