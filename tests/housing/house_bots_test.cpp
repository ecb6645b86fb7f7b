// The house's bots in the real `wisp` binary, headless editor runs on one data folder: the first
// visit (tutorial, buying the mini fridge, filling the Food bar until its coins fly in, leaving)
// and a second visit 90 s of wall clock later that finds the bars run down.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using wisp::testing::CommandResult;

class HouseBotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wisp_house_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  CommandResult Play(const std::string& bot, const std::string& utcNow, int frames, const std::string& extra = "") {
    const fs::path script = fs::path(WISP_CONTENT_DIR_FOR_TESTS) / "Bots" / (bot + ".json");
    return wisp::testing::RunWisp("--headless --editor --seed 3 --data-dir " + (dir / "data").string() +
                                  " --utc-now " + utcNow + " --frames " + std::to_string(frames) + " --input \"" +
                                  script.string() + "\" --dump-prefs " + extra);
  }

  fs::path dir;
};

TEST_F(HouseBotsTest, AFirstVisitBuysAFridgeFillsTheFoodBarAndASecondOneFindsTheBarsRunDown) {
  // Energy was saved at 3 the moment the first visit starts; the house button shows from level 9.
  CommandResult first = Play("House_visit", "2026-12-25T14:05:09Z", 760,
                             "--dump-ui 40 --dump-ui 120 --dump-ui 140 --dump-ui 700 "
                             "--set-pref CurrentLevelIndex=8 --set-pref CurrentCoins=150 "
                             "--set-pref LastValueOfEnergy=3 --set-pref \"LastTimeOfEnergy=12/25/2026 14:05:09\"");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_FALSE(first.HasErrors()) << first.out;
  EXPECT_EQ(first.out.find("warning: "), std::string::npos) << first.out;
  EXPECT_TRUE(first.HasLine("House/Murkel_Home")) << first.out;
  for (const char* line : {
           // Every spot with a default element has chosen it on the first visit.
           "Active_Floor=Floor_Wood", "Active_Walls=Walls_Cream", "Active_Window=Window_Square", "Active_Bed=Bed_Cot",
           "Active_Toys=Fun_ToyBox", "Active_Rug=Rug_Red", "Active_Plant=Plant_Fern",
           "Active_Painting=Painting_Sunset", "isActive_Bed_Cot=1", "HouseTutorialShown=1",
           // The fridge bought for 120 of 150 coins, chosen at once.
           "isPurchased_Fridge_Mini=1", "isActive_Fridge_Mini=1", "Active_Fridge=Fridge_Mini",
           // The full Food bar paid 4 × 3 coins.
           "CurrentCoins=42", "LastValueOfFood=4", "LastValueOfEnergy=3", "LastValueOfFun=0",
           // Saved when the house was left, 12 s of game time after the start.
           "LastTimeOfFood=12/25/2026 14:05:21", "LastTimeOfEnergy=12/25/2026 14:05:21",
           // The house is no level.
           "CurrentLevelIndex=8"})
    EXPECT_TRUE(first.HasLine(line)) << line << "\n" << first.out;
  for (const char* shown : {
           "ui: Housing UI/tutorial/Card/tutorialOkButton [interactable]",  // frame 40, the first visit
           "ui: Housing UI/buyButton/Price \"120\"", "ui: Housing UI/buyButton [interactable]",  // 120: the mini fridge
           "ui: Housing UI/buyButton/Price \"260\"", "ui: Housing UI/buyButton [not interactable]",  // 140: the big one
           "ui: HUD Canvas/Coins HUD/Coins Panel/Coins Label \"42\""})  // 700: the Food bar's coins are in
    EXPECT_NE(first.out.find(shown), std::string::npos) << shown << "\n" << first.out;
  for (const char* missing : {"Active_Fridge_Big", "isPurchased_Fridge_Big=1", "Active_Lamp=", "Active_Sofa="})
    EXPECT_EQ(first.out.find(missing), std::string::npos) << missing << "\n" << first.out;

  CommandResult second = Play("House_return", "2026-12-25T14:06:51Z", 100, "--dump-ui 40");
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_FALSE(second.HasErrors()) << second.out;
  EXPECT_NE(second.out.find("ui: Housing UI/decoModeButton [interactable]"), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("ui: Housing UI/tutorial"), std::string::npos) << "the tutorial shows on the first visit only\n"
                                                                            << second.out;
  for (const char* line : {"LastValueOfEnergy=2", "LastValueOfFood=3", "LastValueOfFun=0", "CurrentCoins=42",
                           "Active_Fridge=Fridge_Mini", "LastTimeOfFood=12/25/2026 14:06:52"})
    EXPECT_TRUE(second.HasLine(line)) << line << "\n" << second.out;
}

TEST_F(HouseBotsTest, TheUtcClockOptionTakesOnlyAnIsoUtcTime) {
  for (const char* bad : {"2026-12-25 14:05:09", "2026-13-01T00:00:00Z", "2026-02-30T10:00:00Z", "yesterday",
                          "2026-12-25T24:00:00Z"}) {
    CommandResult r = wisp::testing::RunWisp("--headless --data-dir " + (dir / "data").string() + " --utc-now \"" +
                                             bad + "\" --frames 1");
    EXPECT_EQ(r.exitCode, 2) << bad << "\n" << r.out;
    EXPECT_NE(r.out.find("--utc-now needs a UTC time such as 2026-12-25T14:05:09Z"), std::string::npos) << r.out;
  }
}

}  // namespace
