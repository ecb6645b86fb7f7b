// wisp-lint over a content folder, as an author runs it.
#include <gtest/gtest.h>

#include "support/process.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::pair<int, std::string> Lint(const std::string& args) {
  const wisp::testing::CommandResult r = wisp::testing::RunCommand(std::string(WISP_LINT_BINARY) + " " + args);
  return {r.exitCode, r.out};
}

TEST(LintRun, NamesEveryProblemWithFileObjectComponentAndField) {
  const fs::path root = fs::temp_directory_path() / ("wisp_lint_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Resources/Levels");
  fs::create_directories(root / "Animators");
  std::ofstream(root / "Resources/Levels/Broken.json") << R"({"name": "Broken", "components": [
      {"type": "LevelView", "useSkin": "yes",
       "OnLevelStart": [{"target": {"ref": "ghost"}, "method": "SetActive", "arg": true}]}],
    "children": [{"template": "Levels/Missing"}]})";
  std::ofstream(root / "Resources/Levels/Fine.json") << R"({"name": "Fine", "components": [{"type": "LevelView"}]})";
  std::ofstream(root / "Animators/Bad.json") << R"({"states": 3})";
  auto [code, out] = Lint(root.string());
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("Broken.json: object \"Broken\", component LevelView, field \"useSkin\": expected true or false"), std::string::npos) << out;
  EXPECT_NE(out.find("field \"OnLevelStart\": reference \"ghost\" names no object"), std::string::npos) << out;
  EXPECT_NE(out.find("no template \"Levels/Missing\""), std::string::npos) << out;
  EXPECT_NE(out.find("Bad.json"), std::string::npos) << out;
  EXPECT_EQ(out.find("Fine.json"), std::string::npos) << out;
  auto [cleanCode, cleanOut] = Lint((root / "Resources/Levels/Fine.json").string());
  EXPECT_EQ(cleanCode, 0) << cleanOut;
  fs::remove_all(root);
}

}  // namespace
