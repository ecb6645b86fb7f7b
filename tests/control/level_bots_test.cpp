// Plays the controlled-things levels with their shipped bots in the real `wisp` binary, headless,
// on a fresh data folder, and checks what the player would see: the level won (or lost) and the
// coins picked up on the way in the stored balance.
#include <gtest/gtest.h>

#include "support/process.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = WISP_CONTENT_DIR_FOR_TESTS;

using GameRun = wisp::testing::CommandResult;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LevelBotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wisp_bots_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  GameRun Play(int level, const fs::path& script, int frames = 700) {
    char name[32];
    std::snprintf(name, sizeof name, "Levels/Level_%03d", level);
    const std::string command = std::string(WISP_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                                " --level " + name + " --seed 3 --frames " + std::to_string(frames) + " --input \"" +
                                script.string() + "\" --dump-prefs";
    return wisp::testing::RunCommand(command);
  }
  static fs::path Bot(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Level_%03d.json", level);
    return kContent / "Bots" / name;
  }
  fs::path Script(const std::string& json) {
    const fs::path file = dir / ("script" + std::to_string(scripts++) + ".json");
    std::ofstream(file) << json;
    return file;
  }

  fs::path dir;
  int scripts = 0;
};

TEST_F(LevelBotsTest, EachShippedBotWinsItsLevelAndBanksItsCoins) {
  struct Case {
    int level;
    const char* coins;  // what the bot's route picks up
  };
  const Case cases[] = {
      {1, "CurrentCoins=20"},  // four big coins rolled over by the ball
      {2, "CurrentCoins=19"},  // the coin ring (6), two big coins (10), the flower bed's tip (3)
      {3, "CurrentCoins=13"},  // a big coin on each outer rail (10), three little ones in the middle (3)
      {4, "CurrentCoins=20"},  // a big coin (5), the coin ring (5), the gate reward (10)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    fs::remove_all(dir / "data");
    GameRun r = Play(c.level, Bot(c.level));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(r.HasLine("OnGameStarted_1")) << r.out;
    EXPECT_TRUE(r.HasLine("OnGameFinishedTrue")) << r.out;
    EXPECT_FALSE(r.HasLine("OnGameFinishedFalse")) << r.out;
    EXPECT_TRUE(r.HasLine(c.coins)) << r.out;
    EXPECT_FALSE(r.HasErrors()) << r.out;
  }
}

TEST_F(LevelBotsTest, WithoutAPossessionNothingMovesAndNothingIsWon) {
  const fs::path idle = Script(R"({"steps": [{"frame": 30, "press": "startLevelButton"}]})");
  for (int level : {1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    fs::remove_all(dir / "data");
    GameRun r = Play(level, idle);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_FALSE(r.HasLine("OnGameFinishedTrue")) << r.out;
    EXPECT_FALSE(r.out.find("CurrentCoins=") != std::string::npos && !r.HasLine("CurrentCoins=0")) << r.out;
  }
}

TEST_F(LevelBotsTest, StayingOnTheRightRailCrashesTheCartIntoTheRock) {
  // Board the cart and swipe right once: the right rail has a coin, then the rock.
  const fs::path script = Script(R"({"steps": [
      {"frame": 30, "press": "startLevelButton"},
      {"frame": 50, "touch": "begin", "x": 540, "y": 900}, {"frame": 52, "touch": "end"},
      {"frame": 80, "touch": "begin", "x": 380, "y": 900}, {"frame": 81, "touch": "move", "x": 540, "y": 900},
      {"frame": 83, "touch": "end"}]})");
  GameRun r = Play(3, script);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.HasLine("OnGameFinishedFalse")) << r.out;
  EXPECT_FALSE(r.HasLine("OnGameFinishedTrue")) << r.out;
  EXPECT_TRUE(r.HasLine("CurrentCoins=5")) << r.out;
}

TEST_F(LevelBotsTest, ClimbingTheFenceIsTheOtherWayOutOfTheChoice) {
  std::string bot = ReadFile(Bot(4));
  const std::string a = "\"optionAButton\"";
  ASSERT_NE(bot.find(a), std::string::npos);
  bot.replace(bot.find(a), a.size(), "\"optionBButton\"");
  GameRun r = Play(4, Script(bot));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.HasLine("OnGameFinishedTrue")) << r.out;
  EXPECT_TRUE(r.HasLine("CurrentCoins=13")) << r.out;  // the climb pays 3 instead of the gate's 10
}

}  // namespace
