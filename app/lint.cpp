/*
 * Expands each target into a sorted list of content files, sends every file to the checker that
 * its name or parent folder selects, and prints the problems that come back. The checkers only
 * return strings; LintContent alone writes to the stream and counts, so its result equals the
 * number of problems printed.
 */
#include "lint.h"

#include <algorithm>

#include "level_lint.h"
#include "picture_lint.h"
#include "platform/anim/animator_controller.h"
#include "platform/model/model_library.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"

namespace wisp {

namespace fs = std::filesystem;

namespace {
// The folders of a content root that lint reads: templates, scenes, animator controllers,
// animation clips and models.
const char* const kCheckedFolders[] = {"Resources", "Scenes", "Animators", "Animations", "Models"};

bool IsModelFile(const fs::path& file) { return ModelLibrary::IsModelPath(file.filename().string()); }

bool IsLevelTemplate(const fs::path& file) { return file.parent_path().filename() == "Levels"; }

// The model test comes first, so a model is checked as one in whatever folder it lies. The folder
// tests use the immediate parent: Animators/a.json goes to the controller check.
std::vector<std::string> CheckFile(const fs::path& file) {
  const fs::path folder = file.parent_path().filename();
  if (IsModelFile(file)) return ModelLibrary::CheckFile(file);
  if (folder == "Animators") return AnimatorController::CheckFile(file);
  if (folder == "Animations") return AnimationClipSet::CheckFile(file);
  std::vector<std::string> problems = CheckContentFile(file);
  // The picture check below runs either way, so one file can report both broken wiring and missing
  // pictures.
  if (problems.empty() && IsLevelTemplate(file)) problems = LevelDesignProblems(file);
  for (std::string& missing : MissingPictures(file)) problems.push_back(std::move(missing));
  return problems;
}

// The content files of a target, and a problem for each one that links out of its folder (the
// game never reads those).
std::vector<fs::path> FilesOf(const fs::path& target, std::vector<std::string>& outside) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A file named directly is taken as it is, without the extension and link tests below.
  if (fs::is_regular_file(target, ec)) return {target};
  for (const char* folder : kCheckedFolders) {
    const fs::path dir = target / folder;
    // A root need not have all the folders; an absent one is no problem.
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
      const bool read = std::string_view(folder) == "Models" ? IsModelFile(entry.path()) : entry.path().extension() == ".json";
      if (!entry.is_regular_file() || !read) continue;
      // is_regular_file follows symbolic links, so a linked file gets this far and has to be
      // tested for where it really lies.
      if (Resources::IsInside(entry.path(), dir)) files.push_back(entry.path());
      else outside.push_back(entry.path().string() + ": links out of " + dir.string() + "; the game does not read it");
    }
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  std::sort(outside.begin(), outside.end());
  return files;
}
}  // namespace

int LintContent(const std::vector<fs::path>& targets, std::ostream& out) {
  int problems = 0;
  for (const fs::path& target : targets) {
    std::error_code ec;
    // A missing target counts as one problem, and the remaining targets are still checked.
    if (!fs::exists(target, ec)) {
      out << target.string() << ": no such file or folder\n";
      ++problems;
      continue;
    }
    std::vector<std::string> outside;
    const std::vector<fs::path> files = FilesOf(target, outside);
    for (const std::string& e : outside) {
      out << e << '\n';
      ++problems;
    }
    for (const fs::path& file : files) {
      for (const std::string& e : CheckFile(file)) {
        out << e << '\n';
        ++problems;
      }
    }
  }
  return problems;
}

}  // namespace wisp
