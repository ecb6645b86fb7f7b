// The game folders depend downward, in the order of kFolderOrder: a file may include the engine
// layer, its own folder and the folders before its own, never one after it. The engine layer
// includes nothing from the game, and only core reaches the game manager itself (the others use
// core/level_session.h). Every include under src/ is read; a failure lists file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace wisp {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 13> kFolderOrder = {
    "core",    "ghost",      "control",     "npc",     "scripting", "props",   "minigames",
    "economy", "collection", "housing", "achievements", "tutorials", "services"};

// Upward includes being replaced by registered interfaces right now: a file and the include it
// may still make. Nothing else is tolerated, and this list only shrinks.
struct Tolerated {
  std::string_view file;
  std::string_view include;  // a prefix of the included path
};
constexpr std::array<Tolerated, 0> kTolerated{};  // none left: every folder includes only those below it

struct Include {
  std::string file;  // relative to the source root, e.g. "src/ghost/possessable.cpp"
  int line;
  std::string path;  // as written between the quotes
};

const fs::path kRoot = fs::path(WISP_CONTENT_DIR_FOR_TESTS).parent_path();

std::vector<Include> IncludesUnder(const fs::path& dir) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, kInclude))
        out.push_back({fs::relative(entry.path(), kRoot).generic_string(), n, m[1].str()});
    }
  }
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return out;
}

// The position of a game folder in the order, or -1 for anything else.
int Rank(std::string_view folder) {
  auto it = std::find(kFolderOrder.begin(), kFolderOrder.end(), folder);
  return it == kFolderOrder.end() ? -1 : static_cast<int>(it - kFolderOrder.begin());
}

std::string_view FirstSegment(std::string_view path) { return path.substr(0, path.find('/')); }

// "src/ghost/x.cpp" -> "ghost"
std::string_view FolderOf(std::string_view file) { return FirstSegment(file.substr(file.find('/') + 1)); }

bool IsTolerated(const Include& inc) {
  return std::any_of(std::begin(kTolerated), std::end(kTolerated), [&](const Tolerated& t) {
    return inc.file == t.file && inc.path.starts_with(t.include);
  });
}

// Why this include breaks the layering, or empty when it does not.
std::string Violation(const Include& inc) {
  const std::string_view from = FolderOf(inc.file);
  const std::string_view to = FirstSegment(inc.path);
  if (to == "app") return "the game and the engine never include app/";
  if (from == "platform") return Rank(to) >= 0 ? "the engine layer includes nothing from the game" : "";
  if (Rank(from) < 0) return "src/" + std::string(from) + " is not in the folder order";
  if (Rank(to) > Rank(from)) return std::string(from) + " sits below " + std::string(to);
  if (inc.path == "core/game_manager.h" && from != "core")
    return "outside core the level session is reached through core/level_session.h";
  return "";
}

TEST(IncludeOrderTest, NoIncludeRunsUpTheFolderOrder) {
  const std::vector<Include> includes = IncludesUnder(kRoot / "src");
  ASSERT_GT(includes.size(), 100u) << "no sources found under " << (kRoot / "src");
  std::string report;
  for (const Include& inc : includes) {
    const std::string why = Violation(inc);
    if (!why.empty() && !IsTolerated(inc))
      report += inc.file + ":" + std::to_string(inc.line) + ": includes \"" + inc.path + "\": " + why + "\n";
  }
  EXPECT_TRUE(report.empty()) << report;
}

TEST(IncludeOrderTest, EveryToleratedIncludeStillExists) {
  // An entry whose include is gone must leave the list, or it would hide the next one.
  const std::vector<Include> includes = IncludesUnder(kRoot / "src");
  for (const Tolerated& t : kTolerated) {
    const bool present = std::any_of(includes.begin(), includes.end(), [&](const Include& inc) {
      return inc.file == t.file && inc.path.starts_with(t.include) && !Violation(inc).empty();
    });
    EXPECT_TRUE(present) << t.file << " no longer includes " << t.include << ": drop it from kTolerated";
  }
}

TEST(IncludeOrderTest, TheRuleCatchesEachKindOfViolation) {
  struct Case {
    Include inc;
    bool violates;
  };
  const Case cases[] = {
      {{"src/ghost/a.cpp", 3, "economy/coin_picker.h"}, true},
      {{"src/economy/a.cpp", 3, "ghost/ghost_character.h"}, false},
      {{"src/core/a.cpp", 3, "ghost/ghost_character.h"}, true},
      {{"src/platform/scene/a.cpp", 3, "core/singleton.h"}, true},
      {{"src/platform/scene/a.cpp", 3, "platform/scene/object.h"}, false},
      {{"src/npc/a.cpp", 3, "core/game_manager.h"}, true},
      {{"src/core/a.cpp", 3, "core/game_manager.h"}, false},
      {{"src/props/a.cpp", 3, "app/options.h"}, true},
      {{"src/props/a.cpp", 3, "props/a.h"}, false},
      {{"src/gadgets/a.cpp", 3, "core/singleton.h"}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!Violation(c.inc).empty(), c.violates) << c.inc.file << " -> " << c.inc.path;
}

}  // namespace
}  // namespace wisp
