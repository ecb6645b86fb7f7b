// wisp-lint [--content DIR]... [DIR|FILE]...
// Checks content; with no target, every content root (the --content ones, then content/).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "lint.h"
#include "platform/reflect/resources.h"

int main(int argc, char** argv) {
  using namespace wisp;
  namespace fs = std::filesystem;
  std::vector<fs::path> roots, targets;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) roots.emplace_back(argv[++i]);
    else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "wisp-lint: unknown argument \"%s\"\nusage: wisp-lint [--content DIR]... [DIR|FILE]...\n", a.c_str());
      return 2;
    } else targets.emplace_back(a);
  }
  // A content folder given as a target is a root too, so its templates resolve inside it.
  std::vector<fs::path> all = roots;
  for (const fs::path& t : targets)
    if (fs::is_directory(t)) all.push_back(t);
  all.emplace_back(WISP_CONTENT_DIR);
  Resources::SetContentRoots(all);
  if (targets.empty()) targets = all;
  const int problems = LintContent(targets, std::cout);
  if (problems > 0) {
    std::fprintf(stderr, "wisp-lint: %d problem%s\n", problems, problems == 1 ? "" : "s");
    return 1;
  }
  std::printf("wisp-lint: content is clean\n");
  return 0;
}
