// Plays the minigame, creature and craft levels (9 to 14) with their shipped bots in the real
// `wisp` binary, headless, on a fresh data folder: every bot wins its level with nothing reported
// as an error, the swallower catches the ghost exactly once on the way, and a player who only
// presses start wins none of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = WISP_CONTENT_DIR_FOR_TESTS;

using GameRun = wisp::testing::CommandResult;

class MinigameLevelBotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wisp_minigame_bots_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  GameRun Play(int level, const fs::path& script, const std::string& until = " --until OnGameFinished") {
    fs::remove_all(dir / "data");
    char name[32];
    std::snprintf(name, sizeof name, "Levels/Level_%03d", level);
    const std::string command = std::string(WISP_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                                " --level " + name + " --seed 3 --frames 900" + until + " --input \"" + script.string() + "\"";
    return wisp::testing::RunCommand(command);
  }
  static fs::path Bot(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Level_%03d.json", level);
    return kContent / "Bots" / name;
  }

  fs::path dir;
};

TEST_F(MinigameLevelBotsTest, EachBotWinsItsLevel) {
  for (int level = 9; level <= 14; ++level) {
    SCOPED_TRACE(level);
    GameRun r = Play(level, Bot(level));
    ASSERT_EQ(r.exitCode, 0) << r.out;  // --until: the level ended within the frames
    EXPECT_TRUE(r.HasLine("OnGameStarted_1")) << r.out;
    EXPECT_TRUE(r.HasLine("OnGameFinishedTrue")) << r.out;
    EXPECT_FALSE(r.HasLine("OnGameFinishedFalse")) << r.out;
    EXPECT_FALSE(r.HasErrors()) << r.out;
  }
}

TEST_F(MinigameLevelBotsTest, TheSwallowerCatchesTheGhostOnceAndTheEscapeWins) {
  GameRun r = Play(12, Bot(12));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  size_t catches = 0;
  for (size_t at = r.out.find("Settings atatcking state"); at != std::string::npos;
       at = r.out.find("Settings atatcking state", at + 1))
    ++catches;
  EXPECT_EQ(catches, 1u) << r.out;
  EXPECT_LT(r.out.find("Settings atatcking state"), r.out.find("OnGameFinishedTrue")) << r.out;
}

TEST_F(MinigameLevelBotsTest, PressingStartAloneWinsNone) {
  const fs::path idle = dir / "idle.json";
  std::ofstream(idle) << R"({"steps": [{"frame": 30, "press": "startLevelButton"}]})";
  for (int level = 9; level <= 14; ++level) {
    SCOPED_TRACE(level);
    GameRun r = Play(level, idle, "");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(r.HasLine("OnGameStarted_1")) << r.out;
    EXPECT_FALSE(r.HasLine("OnGameFinishedTrue")) << r.out;
    EXPECT_FALSE(r.HasErrors()) << r.out;
  }
}

}  // namespace
