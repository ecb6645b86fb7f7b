// The whole shipped game in one process, as a player goes through it: every level template in
// order, each played by its bot, through the results screen (next level after a win, retry after a
// loss, the buttons pressed by their object names), into the wrap back to the second template,
// then a visit to the house between that level and the next. Checks the stored indices, the
// template built, the coin balance and the analytics log lines.
#include <filesystem>

#include "core/game_manager.h"
#include "core/level_view.h"
#include "input_script.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "support/game.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

class LevelSequenceTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots = {};  // the shipped content alone
    options.seed = 3;
  }

  size_t Count(const std::string& prefix) const { return LinesStartingWith(prefix).size(); }

  // Plays a level's bot from the moment the game scene is up. The start press comes at its frame;
  // the rest of the script is counted from the start of the level itself, so an interstitial
  // shown before the start only delays it. Returns once the level has ended.
  void PlayBot(const std::string& bot) {
    std::string error;
    auto script = LoadInputScript(fs::path(WISP_CONTENT_DIR_FOR_TESTS) / "Bots" / (bot + ".json"), error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(std::move(*script));
    const size_t starts = Count("OnGameStarted_"), ends = Count("OnGameFinished");
    int frame = 0;
    for (int i = 0; i < 3000 && Count("OnGameFinished") == ends; ++i) {
      player.ApplyDue(frame);
      Step();
      if (frame <= kStartPressFrame || Count("OnGameStarted_") > starts) ++frame;
    }
    // A bot whose level ends while it holds the stick leaves its finger down; the player lifts it.
    std::vector<int> held;
    for (const Touch& t : Input::touches())
      if (t.fingerId != Input::kMouseFingerId) held.push_back(t.fingerId);
    for (int finger : held) InputFeed::TouchEnd(finger);
    Step();
    ASSERT_GT(Count("OnGameFinished"), ends) << bot << " did not end its level; its last lines:\n"
                                             << ::testing::PrintToString(std::vector<std::string>(
                                                    log.end() - std::min<size_t>(log.size(), 12), log.end()));
  }

  // Waits for the results screen, presses the first of `buttons` that can be pressed, and waits
  // for the game scene to be built again (after the interstitial, if one is shown).
  std::string PressOnResults(std::initializer_list<const char*> buttons) {
    Ref<Object> oldManager(&GameManager::get()->gameObject());
    std::string pressed;
    for (int i = 0; i < 400 && pressed.empty(); ++i) {
      Step();
      for (const char* name : buttons)
        if (pressed.empty() && UI::PressButton(name, nullptr)) pressed = name;
    }
    EXPECT_FALSE(pressed.empty()) << "no results button could be pressed";
    for (int i = 0; i < 400 && oldManager; ++i) Step();
    EXPECT_FALSE(oldManager) << "the game scene was not reloaded";
    Step();
    return pressed;
  }

  // Presses a menu button by name and waits for the game scene to be built again; the mode then.
  GameMode PressAndReload(const char* button) {
    Ref<Object> oldManager(&GameManager::get()->gameObject());
    std::string why;
    EXPECT_TRUE(UI::PressButton(button, &why)) << button << ": " << why;
    for (int i = 0; i < 10 && oldManager; ++i) Step();
    EXPECT_FALSE(oldManager) << "the game scene was not reloaded";
    Step(2);
    return GameManager::currentGameMode;
  }

  static constexpr int kStartPressFrame = 30;
};

TEST_F(LevelSequenceTest, EveryLevelInOrderThroughTheResultsScreenAndBackToTheSecondTemplate) {
  Launch();
  ASSERT_EQ(GameManager::get()->totalLevels, 14);
  struct Play {
    int template_;
    std::vector<const char*> bots;  // lose bots first: retried until the last one wins
  };
  const std::vector<Play> plays = {
      {1, {"Level_001"}}, {2, {"Level_002"}}, {3, {"Level_003"}}, {4, {"Level_004"}},
      {5, {"Level_005"}}, {6, {"Level_006_lose", "Level_006"}}, {7, {"Level_007"}},
      {8, {"Level_008_lose", "Level_008"}}, {9, {"Level_009"}}, {10, {"Level_010"}}, {11, {"Level_011"}},
      {12, {"Level_012"}}, {13, {"Level_013"}}, {14, {"Level_014"}},
  };
  int balance = 0;
  for (size_t index = 0; index < plays.size(); ++index) {
    const Play& play = plays[index];
    char path[32];
    std::snprintf(path, sizeof path, "Levels/Level_%03d", play.template_);
    SCOPED_TRACE(path);
    for (size_t attempt = 0; attempt < play.bots.size(); ++attempt) {
      const bool last = attempt + 1 == play.bots.size();
      EXPECT_EQ(LinesStartingWith(path).size(), attempt + 1) << "the template is built for every attempt";
      EXPECT_EQ(GameManager::currentLevelIndex(), static_cast<int>(index));
      EXPECT_EQ(GameManager::currentPrefabIndex(), static_cast<int>(index));
      const size_t startsBefore = Count("OnGameStarted_" + std::to_string(index + 1));
      const size_t winsBefore = Count("OnGameFinishedTrue"), lossesBefore = Count("OnGameFinishedFalse");
      PlayBot(play.bots[attempt]);
      EXPECT_EQ(Count("OnGameStarted_" + std::to_string(index + 1)), startsBefore + 1);
      EXPECT_EQ(Count("OnGameFinishedTrue"), winsBefore + (last ? 1 : 0));
      EXPECT_EQ(Count("OnGameFinishedFalse"), lossesBefore + (last ? 0 : 1));
      const int coins = Prefs::GetInt("CurrentCoins", 0);
      EXPECT_GE(coins, balance) << "coins are only ever added by the levels";
      balance = coins;
      if (!last) {
        EXPECT_EQ(PressOnResults({"loseRetryButton"}), "loseRetryButton");
        EXPECT_EQ(GameManager::currentLevelIndex(), static_cast<int>(index)) << "a retry keeps the level";
      } else {
        // Every fourth win offers an item instead of the progress bar: passing it goes on too.
        const bool offer = index % 4 == 3;
        EXPECT_EQ(PressOnResults({"nextLevelButton", "passOfferButton"}), offer ? "passOfferButton" : "nextLevelButton");
      }
    }
  }
  // Past the last template the sequence wraps to the second one; the level number keeps counting.
  EXPECT_EQ(GameManager::currentLevelIndex(), 14);
  EXPECT_EQ(GameManager::currentPrefabIndex(), 1);
  EXPECT_EQ(LinesStartingWith("Levels/Level_002").size(), 2u);
  EXPECT_EQ(GameManager::get()->currentLevel->gameObject().name(), "Level_002");
  EXPECT_GT(balance, 50);
  EXPECT_EQ(Count("OnGameFinishedTrue"), 14u);
  EXPECT_EQ(Count("OnGameFinishedFalse"), 2u);
  EXPECT_TRUE(LinesStartingWith("warning: playing").empty());
  EXPECT_TRUE(LinesStartingWith("error: ").empty()) << LinesStartingWith("error: ").front();

  // Past the eighth level the menu offers the house: a visit between two levels changes no index.
  EXPECT_EQ(PressAndReload("houseButton"), GameMode::Housing);
  EXPECT_EQ(GameManager::get()->currentLevel->gameObject().name(), "Murkel_Home");
  EXPECT_EQ(PressAndReload("exitHouseButton"), GameMode::Normal);
  EXPECT_EQ(GameManager::currentLevelIndex(), 14);
  EXPECT_EQ(GameManager::currentPrefabIndex(), 1);
  EXPECT_EQ(LinesStartingWith("Levels/Level_002").size(), 3u);
  PlayBot("Level_002");
  EXPECT_EQ(Count("OnGameStarted_15"), 1u);
  EXPECT_EQ(Count("OnGameFinishedTrue"), 15u);
  EXPECT_EQ(PressOnResults({"nextLevelButton", "passOfferButton"}), "nextLevelButton");
  EXPECT_EQ(GameManager::currentLevelIndex(), 15);
  EXPECT_EQ(GameManager::currentPrefabIndex(), 2);
  EXPECT_TRUE(LinesStartingWith("error: ").empty()) << LinesStartingWith("error: ").front();
}

}  // namespace
}  // namespace wisp
