// Plays the scripted levels 5 to 8 with their shipped bots in the real `wisp` binary, headless, on
// a fresh data folder: every bot wins its level, and the lose bots of the timed level and of the
// door level lose theirs, with nothing reported as an error.
#include <gtest/gtest.h>

#include "support/process.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = WISP_CONTENT_DIR_FOR_TESTS;

using GameRun = wisp::testing::CommandResult;

class ScriptedLevelBotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wisp_scripted_bots_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  GameRun Play(int level, const std::string& bot) {
    fs::remove_all(dir / "data");
    char name[32];
    std::snprintf(name, sizeof name, "Levels/Level_%03d", level);
    const std::string command = std::string(WISP_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                                " --level " + name + " --seed 3 --frames 1200 --until OnGameFinished --input \"" +
                                (kContent / "Bots" / (bot + ".json")).string() + "\"";
    return wisp::testing::RunCommand(command);
  }

  fs::path dir;
};

TEST_F(ScriptedLevelBotsTest, EachBotEndsItsLevelTheWayItIsMeantTo) {
  struct Case {
    int level;
    const char* bot;
    bool win;
  };
  const Case cases[] = {
      {5, "Level_005", true},  {6, "Level_006", true},  {6, "Level_006_lose", false},
      {7, "Level_007", true},  {8, "Level_008", true},  {8, "Level_008_lose", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bot);
    GameRun r = Play(c.level, c.bot);
    ASSERT_EQ(r.exitCode, 0) << r.out;  // --until: the level ended within the frames
    EXPECT_TRUE(r.HasLine("OnGameStarted_1")) << r.out;
    EXPECT_TRUE(r.HasLine(c.win ? "OnGameFinishedTrue" : "OnGameFinishedFalse")) << r.out;
    EXPECT_FALSE(r.HasLine(c.win ? "OnGameFinishedFalse" : "OnGameFinishedTrue")) << r.out;
    EXPECT_FALSE(r.HasErrors()) << r.out;
  }
}

TEST_F(ScriptedLevelBotsTest, KnockOutsShowTheirStars) {
  // The gardener, the guard and the clerk are knocked out on the way to the win.
  for (const auto& [level, bot] : {std::pair{5, "Level_005"}, std::pair{7, "Level_007"}, std::pair{8, "Level_008"}}) {
    SCOPED_TRACE(bot);
    GameRun r = Play(level, bot);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(r.HasLine("Showing Particles")) << r.out;
  }
}

}  // namespace
