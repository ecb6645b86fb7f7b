// Bots in the real binary, headless, on fresh data folders: earning and claiming an achievement,
// a level hint shown once, and the no-connection notice following --network and script steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;

// The input scripts that the runs below replay through --input.
const fs::path kBots = fs::path(WISP_CONTENT_DIR_FOR_TESTS) / "Bots";

// Gives each test a data folder of its own, so saved preferences start empty. Runs within one test
// share that folder, which lets a second Run stand for a restart of the game.
class AchievementBotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("wisp_achievement_bots_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left behind by an aborted run may already have this
    // name.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  wisp::testing::CommandResult Run(const std::string& args) {
    // Everything is joined into one command line, so an argument that may contain spaces needs its
    // own quotes, as the script paths below have.
    return wisp::testing::RunCommand(std::string(WISP_BINARY) + " --headless --data-dir " + dir.string() + " " + args);
  }
  // The lines of `out` that are one of `wanted`, in the order they came.
  static std::vector<std::string> Seen(const std::string& out, const std::vector<std::string>& wanted) {
    // Lines must match whole. Repeats are kept and other lines dropped, so comparing the result
    // with the wanted list checks presence, order and the absence of repeats at once.
    std::vector<std::string> seen;
    size_t at = 0;
    while (at < out.size()) {
      // The last line may lack a newline: for "a\nb" the first pass takes "a" and moves to
      // position 2, and the second finds no newline, takes "b" to the end and stops.
      const size_t end = out.find('\n', at);
      const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
      for (const std::string& w : wanted)
        if (line == w) seen.push_back(line);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return seen;
  }

  fs::path dir;
};

TEST_F(AchievementBotsTest, CoinsEarnRichWhichIsClaimedFromTheMenu) {
  const auto r = Run("--level Levels/Level_001 --frames 960 --dump-prefs --dump-ui 260 --dump-ui 820 --input \"" +
                     (kBots / "Achievements_Claim.json").string() + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The window counts 2 of 11 achievements as done, which is 18.18 percent and is shown as 18%.
  const std::vector<std::string> story = {
      "achievement card: Treasure Hunter (10 / 20)", "achievement card: Treasure Hunter (Done!)",
      "OnGameFinishedTrue", "achievements window: All, 2 / 11, Done (18%)", "achievement reward: rich 10 coins"};
  EXPECT_EQ(Seen(r.out, story), story) << r.out;
  // The full 20 of the goal on the card, saved together with the claim, so this covers both
  // earning and claiming.
  EXPECT_NE(r.out.find(R"(AchievementState_0={"Progress":20.0,"LastProgressUpdate":1,"Achieved":true,"isRewardClaimed":true})"),
            std::string::npos) << r.out;
  // The newlines on both sides tie the match to a whole line; without the last one, 300 would pass
  // as well.
  EXPECT_NE(r.out.find("\nCurrentCoins=30\n"), std::string::npos) << r.out;  // 20 picked up, 10 claimed
  const std::string card = "ui: Achievement Manager/Stack/Top Center/Achievement Card/";
  const std::string entry = "ui: Achievement Manager/Achievements Window/Viewport/Content/Achievement Card/";
  // Both UI dumps land in the same output, so a match shows that the text was in one of them, not
  // in which.
  for (const std::string& shown : {card + "Title \"Treasure Hunter\"", card + "Progress/Percent \"10 / 20\"",
                                   std::string("ui: Achievement Manager/Achievements Window/CountText \"2 / 11\""),
                                   std::string("ui: Achievement Manager/Achievements Window/CompleteText \"Done (18%)\""),
                                   entry + "rewardButton/Label \"10\"", entry + "Progress/Percent \"1 / 5\"",
                                   std::string("ui: Achievement Manager/closeButton [interactable]")})
    EXPECT_NE(r.out.find(shown), std::string::npos) << shown << "\n" << r.out;
}

TEST_F(AchievementBotsTest, ALevelHintIsShownOnceAndNotAfterARestart) {
  const std::string play = "--level Levels/Level_001 --frames 700 --input \"" + (kBots / "Level_001.json").string() + "\"";
  const std::vector<std::string> hints = {"tutorial: Tap anywhere to possess the ball",
                                          "tutorial: Hold and drag to roll it into the goal"};
  const auto first = Run(play);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  // Equality also demands that each hint comes just once within the first run.
  EXPECT_EQ(Seen(first.out, hints), hints) << first.out;
  // A new process on the same data folder with the same script, so the saved preferences are what
  // keeps the hints away.
  const auto again = Run(play + " --dump-prefs");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  EXPECT_TRUE(Seen(again.out, hints).empty()) << again.out;
  EXPECT_NE(again.out.find("OnGameFinishedTrue"), std::string::npos) << again.out;  // the level still plays
  // The key holds the first ten characters of the hint followed directly by the level name, so
  // rewording the start of that hint means changing this line too.
  EXPECT_NE(again.out.find("Tuto_Tap anywheLevel_001=1"), std::string::npos) << again.out;
}

TEST_F(AchievementBotsTest, TheNoticeFollowsTheNetworkOfTheRun) {
  const auto off = Run("--network off --frames 400 --input \"" + (kBots / "Network_Off_On.json").string() + "\"");
  ASSERT_EQ(off.exitCode, 0) << off.out;
  const std::vector<std::string> notice = {"no connection notice shown", "no connection notice hidden"};
  // One line each way although the check repeats during the run, because the component logs only
  // when the notice changes.
  EXPECT_EQ(Seen(off.out, notice), notice) << off.out;
  const auto on = Run("--frames 200");
  // With the network up, no line at all is expected: the notice has to start hidden and stay so.
  EXPECT_TRUE(Seen(on.out, notice).empty()) << on.out;
  // An unknown value has to be refused with exit code 2 and a message, not replaced by a default.
  const auto bad = Run("--network maybe --frames 1");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.out.find("--network needs on or off"), std::string::npos) << bad.out;
}

}  // namespace
