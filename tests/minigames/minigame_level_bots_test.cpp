// Plays the minigame, creature and craft levels (9 to 14) with their shipped bots in the real
// `wisp` binary, headless, on a fresh data folder: every bot wins its level with nothing reported
// as an error, the swallower catches the ghost exactly once on the way, the factory's crate holds
// the ghost until it taps out, the craft's tuning panel drives the craft, and a player who only
// presses start wins none of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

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

// A shipped bot's steps before `frame`, followed by `more` (a JSON list of steps).
std::string BotUntil(const fs::path& bot, int frame, const char* more) {
  std::ifstream in(bot);
  const nlohmann::json script = nlohmann::json::parse(in, nullptr, true, true);
  nlohmann::json steps = nlohmann::json::array();
  for (const auto& step : script["steps"])
    if (step["frame"].get<int>() < frame) steps.push_back(step);
  for (const auto& step : nlohmann::json::parse(more)) steps.push_back(step);
  return nlohmann::json{{"steps", steps}}.dump();
}

// The number the last --dump-ui line of `label` showed; NaN when none did.
float LastShown(const std::string& out, const std::string& label) {
  const size_t at = out.rfind(label + " \"");
  return at == std::string::npos ? std::nanf("") : std::stof(out.substr(at + label.size() + 2));
}

TEST_F(MinigameLevelBotsTest, TheFactoryCrateHoldsTheGhostUntilItTapsOutOfTheContest) {
  const std::string title = "ui: HUD Canvas/Tap Minigame/Title \"TAP FAST TO ESCAPE!\"";
  const std::string cables = "\"Plug each cable into its colour\"";
  // Walking in and never tapping: the crate keeps the ghost and the contest runs on.
  const fs::path stuck = dir / "stuck.json";
  std::ofstream(stuck) << BotUntil(Bot(10), 110, R"([{"frame": 150, "touch": "begin", "x": 540, "y": 700},
      {"frame": 152, "touch": "move", "x": 540, "y": 820}, {"frame": 400, "touch": "end"}])");
  GameRun r = Play(10, stuck, " --dump-ui 100 --dump-ui 590");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find(cables), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(title), r.out.rfind(title)) << "still running at the end: " << r.out;
  EXPECT_FALSE(r.HasLine("OnGameFinishedTrue")) << r.out;
  // The shipped bot taps three times: the contest closes and the switchboard comes next.
  r = Play(10, Bot(10), " --dump-ui 100 --dump-ui 130 --until OnGameFinished");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const size_t caught = r.out.find(title);
  ASSERT_NE(caught, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(title, caught + 1), std::string::npos) << "gone after the taps: " << r.out;
  EXPECT_GT(r.out.find(cables), caught) << r.out;
  EXPECT_TRUE(r.HasLine("OnGameFinishedTrue")) << r.out;
}

TEST_F(MinigameLevelBotsTest, TheCraftsTuningPanelShowsItsStateAndItsPowerDrivesIt) {
  const std::string panel = "ui: Level_014/Craft Tuning/Backdrop/";
  // The shipped bot turns the power up to 9 before sending the craft to station C (x = 4).
  GameRun r = Play(14, Bot(14), " --dump-ui 60 --dump-ui 400");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find(panel + "powerInput/Text \"6\""), std::string::npos) << "the craft's own power first: " << r.out;
  EXPECT_NE(r.out.find(panel + "proportionalInput/Text \"1.5\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(panel + "powerInput/Text \"9\""), std::string::npos) << r.out;
  EXPECT_NEAR(LastShown(r.out, panel + "valueText"), 4, 0.1f) << "the craft's x at station C: " << r.out;
  EXPECT_TRUE(r.HasLine("OnGameFinishedTrue")) << r.out;
  // With the power typed down to 0 the thruster pushes nothing: the craft stays by station B.
  const fs::path powerless = dir / "powerless.json";
  std::ofstream(powerless) << BotUntil(Bot(14), 106, R"([{"frame": 106, "text": "0"}, {"frame": 108, "key": "Return"},
      {"frame": 140, "press": "stationCButton"}])");
  r = Play(14, powerless, " --dump-ui 400");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find(panel + "powerInput/Text \"0\""), std::string::npos) << r.out;
  EXPECT_NEAR(LastShown(r.out, panel + "valueText"), 0, 0.01f) << r.out;
  EXPECT_NEAR(LastShown(r.out, panel + "errorText"), 4, 0.01f) << "station C selected, not reached: " << r.out;
  EXPECT_FALSE(r.HasLine("OnGameFinishedTrue")) << r.out;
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
