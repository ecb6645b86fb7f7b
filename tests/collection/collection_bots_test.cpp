// The collection's bots (content/Bots/Shop_Skin.json, Gift_Level_001.json, Rename_Ghost.json) played on the real game
// as `wisp --headless --editor --input` plays them, with what they are meant to show checked along
// the way: the screen (as --dump-ui prints it), the balance, the items file and the ghost's look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "collection_fixture.h"
#include "ghost/ghost_character.h"
#include "input_script.h"
#include "platform/ui/ui_dump.h"

namespace wisp::testing {
namespace {

class CollectionBotsTest : public CollectionTest {
 protected:
  void TearDown() override {
    if (running_) StopGame();
    CollectionTest::TearDown();
  }
  // Starts the game as the binary does: the bot's frame 0 is the first frame of the run.
  void Start() {
    std::string error;
    ASSERT_TRUE(StartGame(options, error)) << error;
    running_ = true;
  }
  // Plays the bot for `frames` frames; `at(frame)` runs after each frame.
  template <class At>
  void PlayBot(const std::string& bot, int frames, At at) {
    std::string error;
    auto script = LoadInputScript(std::filesystem::path(WISP_CONTENT_DIR_FOR_TESTS) / "Bots" / (bot + ".json"), error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(std::move(*script));
    for (int frame = 0; frame < frames; ++frame) {
      player.ApplyDue(frame);
      Step();
      at(frame);
    }
  }
  static bool Shows(const std::string& line) {
    const std::vector<std::string> lines = DumpUiLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool running_ = false;
  static std::string GhostLook() {
    GhostCharacter* ghost = SceneManager::Get().FindObjectOfType<GhostCharacter>();
    return ghost && ghost->skinController ? ghost->skinController->gameObject().name() : "none";
  }
};

TEST_F(CollectionBotsTest, TheShopBotBuysARandomSkinAndTheGhostWearsItAfterTheReload) {
  options.setPrefs = {{"CurrentCoins", "1000"}, {"CurrentLevelIndex", "2"}};
  Start();
  bool tileReadSelect = false, roulettePaid = false;
  PlayBot("Shop_Skin", 240, [&](int frame) {
    if (frame == 30) roulettePaid = CurrencyManager::currentMoney() == 0;
    if (frame == 155)
      tileReadSelect =
          Shows("ui: Shop/mainPanel/Panel/tabViewports[0]/Skin Tiles/Tiles/allSkinList[3]/Caption \"Select\" 795 720 1020 764");
    if (frame == 175) {
      // Before PLAY the ghost is not in the level yet; whatever it wears, the shop has not changed it.
      EXPECT_NE(GhostLook(), "Skin sheet") << "the shop does not touch the ghost of the level";
    }
  });
  EXPECT_TRUE(roulettePaid);
  EXPECT_TRUE(tileReadSelect);
  EXPECT_EQ(CurrencyManager::currentMoney(), 0);
  EXPECT_EQ(SavedFlags("skinsData", "sheet"), "unlocked current");
  EXPECT_EQ(SavedFlags("skinsData", "classic"), "unlocked");
  EXPECT_EQ(GhostLook(), "Skin sheet");
  EXPECT_FALSE(LoggedContaining("warning: input script")) << ::testing::PrintToString(log);
}

TEST_F(CollectionBotsTest, TheGiftBotKeepsTheTopHatOfTheFirstLevel) {
  Start();
  bool offered = false;
  PlayBot("Gift_Level_001", 260, [&](int frame) {
    if (frame == 215) offered = Shows("ui: HUD Canvas/HUD/Gift Panel/Card/titleLabel \"Accessory Found!\" 90 835 990 945");
  });
  EXPECT_TRUE(offered);
  EXPECT_EQ(SavedFlags("accesoriesData", "tophat"), "unlocked current");
  EXPECT_FALSE(LoggedContaining("warning: input script")) << ::testing::PrintToString(log);
}

TEST_F(CollectionBotsTest, TheRenameBotTypesANewNameForTheGhost) {
  Start();
  PlayBot("Rename_Ghost", 40, [](int) {});
  EXPECT_TRUE(Shows("ui: Menu Canvas/Main Menu/levelLabel/Player Name/nameField/Text \"Boo\" 160 1405 720 1515"));
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Boo");
  EXPECT_FALSE(LoggedContaining("warning: input script")) << ::testing::PrintToString(log);
}

}  // namespace
}  // namespace wisp::testing
