// The authoring loop through the real binary: --until, --set-pref types, --level, and replaying a
// recorded session.
#include <gtest/gtest.h>

#include "support/process.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "platform/reflect/json.h"

namespace {

namespace fs = std::filesystem;

using Result = wisp::testing::CommandResult;
Result Wisp(const std::string& args) { return wisp::testing::RunWisp(args); }

class AuthoringCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("wisp_cli_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Data(const std::string& name = "data") const { return "--data-dir " + (dir / name).string(); }
  fs::path dir;
};

TEST_F(AuthoringCliTest, UntilEndsTheRunAtTheLineOrFailsWithExitThree) {
  const std::string bot = std::string(WISP_CONTENT_DIR) + "/Bots/Level_001.json";
  Result hit = Wisp("--headless " + Data() + " --frames 2000 --input " + bot + " --until OnGameStarted_");
  EXPECT_EQ(hit.exitCode, 0) << hit.out;
  EXPECT_NE(hit.out.find("OnGameStarted_1"), std::string::npos);
  Result miss = Wisp("--headless " + Data() + " --frames 20 --until \"never printed\"");
  EXPECT_EQ(miss.exitCode, 3) << miss.out;
  EXPECT_NE(miss.out.find("\"never printed\" did not appear in 20 frames"), std::string::npos) << miss.out;
}

TEST_F(AuthoringCliTest, SetPrefStoresIntegersAsIntegersAndTheRestAsStrings) {
  // An integer value is read back as the level index; a word is only a string.
  Result r = Wisp("--headless " + Data() + " --frames 3 --set-pref CurrentPrefabIndex=2 --set-pref PlayerName=Boo --dump-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Levels/Level_003"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("PlayerName=Boo"), std::string::npos) << r.out;
  Result bad = Wisp("--headless " + Data("other") + " --frames 3 --set-pref CurrentPrefabIndex=two");
  EXPECT_NE(bad.out.find("holds a string"), std::string::npos) << bad.out;  // read as the wrong type: default
  EXPECT_NE(bad.out.find("Levels/Level_001"), std::string::npos) << bad.out;
}

TEST_F(AuthoringCliTest, LevelPlaysAnyTemplateWhateverTheStoredIndex) {
  Result r = Wisp("--headless " + Data() + " --frames 3 --set-pref CurrentPrefabIndex=1 --level Levels/Level_004");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("Levels/Level_002"), std::string::npos) << r.out;  // the stored template is not built
  Result missing = Wisp("--headless " + Data() + " --frames 3 --level Levels/Nope");
  EXPECT_NE(missing.out.find("--level Levels/Nope"), std::string::npos) << missing.out;
}

TEST_F(AuthoringCliTest, ARecordedSessionReplaysToTheSameLogAndStore) {
  const fs::path recording = fs::path(WISP_CONTENT_DIR) / "Bots" / "Recorded_Level_001.json";
  std::ifstream in(recording);
  ASSERT_TRUE(in) << recording;
  const wisp::Json doc = wisp::Json::parse(in);
  const int frames = doc["frames"].get<int>();
  Result r = Wisp("--headless " + Data() + " --frames " + std::to_string(frames) + " --input " + recording.string() +
                  " --dump-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::string expected;
  for (const auto& line : doc["expect"]["log"]) expected += line.get<std::string>() + "\n";
  for (const auto& line : doc["expect"]["prefs"]) expected += line.get<std::string>() + "\n";
  EXPECT_EQ(r.out, expected);
}

}  // namespace

namespace {

// The worked example of docs/authoring.md stays true: it lints clean and its bot wins it.
TEST(AuthoringExample, TheFirstLevelOfTheGuideLintsAndItsBotWinsIt) {
  const std::string example = std::string(WISP_CONTENT_DIR) + "/../docs/examples/first-level";
  const fs::path data = fs::temp_directory_path() / ("wisp_example_" + std::to_string(::getpid()));
  fs::remove_all(data);
  const Result lint = wisp::testing::RunCommand(std::string(WISP_LINT_BINARY) + " " + example);
  EXPECT_EQ(lint.exitCode, 0) << lint.out;
  Result r = Wisp("--headless --data-dir " + data.string() + " --content " + example +
                  " --level Levels/My_First_Level --frames 900 --until OnGameFinished --input " + example +
                  "/Bots/My_First_Level.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("OnGameFinishedTrue"), std::string::npos) << r.out;
  fs::remove_all(data);
}

}  // namespace
