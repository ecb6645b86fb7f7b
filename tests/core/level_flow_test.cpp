/*
 * Checks how the game picks, builds and reloads levels, and when it reports their start and end.
 * Two stored numbers drive the choice: the level index keeps counting up, while the prefab index
 * selects the template and wraps. Options and prefs must be set before Launch. Moving to another
 * level or mode asks for a scene reload that happens during the next Step, so the tests step a
 * frame before they look at the new level.
 */
#include "achievements/achievement_manager.h"
#include "core/game_manager.h"
#include "core/level_view.h"
#include "core/results_manager.h"
#include "housing/house_view_manager.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/store/prefs.h"
#include "core/game_data_manager.h"
#include "support/game.h"

namespace wisp {
namespace {

class LevelFlowTest : public testing::GameTest {
 protected:
  // Looked up at each call because a reload destroys the manager and builds another; a reference
  // held across that Step would dangle.
  GameManager& gm() { return *GameManager::get(); }
  std::string LevelName() { return gm().currentLevel ? gm().currentLevel->gameObject().name() : "(none)"; }
  // Without the Step the old level would still be in place, since the reload waits for the end of
  // the frame.
  void Next() {
    gm().GoToNextLevel();
    Step();
  }
};

TEST_F(LevelFlowTest, AFreshInstallBuildsTheFirstTemplate) {
  Launch();
  EXPECT_TRUE(Logged("Levels/Level_001"));
  EXPECT_EQ(LevelName(), "Level_001");
  EXPECT_EQ(GameManager::currentLevelIndex(), 0);
  EXPECT_EQ(Time::targetFrameRate(), 60);
}

// With five templates the prefab index runs 0, 1, 2, 3, 4 and then returns to 1, so Level_001 is
// played only once. Nine moves end at prefab index 1, while the level index has simply reached 9.
TEST_F(LevelFlowTest, TemplatesPlayInOrderThenLoopFromTheSecond) {
  Launch();
  std::vector<std::string> played{LevelName()};
  for (int i = 0; i < 9; ++i) {
    Next();
    played.push_back(LevelName());
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Level_001", "Level_002", "Level_003", "Level_004", "Level_005",
                                              "Level_002", "Level_003", "Level_004", "Level_005", "Level_002"}));
  EXPECT_EQ(GameManager::currentLevelIndex(), 9);
  EXPECT_EQ(GameManager::currentPrefabIndex(), 1);
}

// The indexes are those stored before the move; the test advances one level from there.
struct WrapCase {
  int levelIndexBefore;
  int prefabIndexBefore;
  bool loopOne;
  bool secretOne;
};

class WrapAchievementTest : public LevelFlowTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapAchievementTest, UnlocksOnlyAtAWrapPastTheThresholds) {
  const WrapCase c = GetParam();
  options.setPrefs = {{"CurrentLevelIndex", std::to_string(c.levelIndexBefore)},
                      {"CurrentPrefabIndex", std::to_string(c.prefabIndexBefore)}};
  Launch();
  Next();
  EXPECT_EQ(AchievementManager::instance()->IsUnlocked("loopOne"), c.loopOne);
  EXPECT_EQ(AchievementManager::instance()->IsUnlocked("secretOne"), c.secretOne);
}

// The first and third cases fix the loopOne limit: a wrap at 31 unlocks it, one at 30 does not. In
// the last case the level index of 71 is high enough for both, but the prefab index only goes from
// 2 to 3, so nothing unlocks.
INSTANTIATE_TEST_SUITE_P(Wraps, WrapAchievementTest,
                         ::testing::Values(WrapCase{30, 4, true, false},   // level index becomes 31
                                           WrapCase{60, 4, true, true},    // becomes 61
                                           WrapCase{29, 4, false, false},  // becomes 30
                                           WrapCase{70, 2, false, false}   // no wrap
                                           ));

TEST_F(LevelFlowTest, GoingBackFromTheStartStaysAtZeroAndStillReloads) {
  Launch();
  Object* before = &gm().gameObject();
  // A Ref turns empty when its object is destroyed, which is how the test detects the reload. The
  // raw pointer must not be used after the Step.
  Ref<Object> oldManager(before);
  gm().GoToPrevLevel();
  Step();
  EXPECT_FALSE(oldManager);  // the scene was reloaded
  EXPECT_EQ(GameManager::currentLevelIndex(), 0);
  EXPECT_EQ(GameManager::currentPrefabIndex(), 0);
  EXPECT_EQ(LevelName(), "Level_001");
}

// Going back subtracts one from each index and does not undo the wrap: the prefab index goes 4, 1,
// 0, so Level_001 loads although Level_005 came before. The level index goes 4, 5, 4.
TEST_F(LevelFlowTest, GoingBackRightAfterAWrapLoadsTheFirstTemplate) {
  options.setPrefs = {{"CurrentLevelIndex", "4"}, {"CurrentPrefabIndex", "4"}};
  Launch();
  Next();
  ASSERT_EQ(GameManager::currentPrefabIndex(), 1);
  gm().GoToPrevLevel();
  Step();
  EXPECT_EQ(LevelName(), "Level_001");
  EXPECT_EQ(GameManager::currentLevelIndex(), 4);
}

TEST_F(LevelFlowTest, TheHouseIsNeverCountedAsALevel) {
  options.setPrefs = {{"CurrentLevelIndex", "3"}, {"CurrentPrefabIndex", "3"}};
  Launch();
  gm().ReloadInHousingMode();
  Step();
  EXPECT_TRUE(Logged("House/Murkel_Home"));
  EXPECT_NE(dynamic_cast<HouseViewManager*>(gm().currentLevel.get()), nullptr);
  EXPECT_EQ(GameManager::currentLevelIndex(), 3);
  gm().ReloadInNormalMode();
  Step();
  EXPECT_EQ(LevelName(), "Level_004");
  EXPECT_EQ(GameManager::currentLevelIndex(), 3);
  EXPECT_EQ(GameManager::currentPrefabIndex(), 3);
}

TEST_F(LevelFlowTest, HousingModeStartsTheLevelOneFrameAfterTheLoadWithoutReporting) {
  Launch();
  int starts = 0;
  gm().ReloadInHousingMode();
  Step();  // the reload happens at the end of this frame
  // Added only after the reload, because a listener on the earlier manager would have gone with
  // it.
  gm().OnStartLevel.AddListener([&] { ++starts; });
  EXPECT_EQ(starts, 0);
  Step();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(LinesStartingWith("OnGameStarted_").empty());
}

TEST_F(LevelFlowTest, DebugHousingModeForcesTheHouse) {
  // A content root holding only a game scene whose manager has the flag set.
  options.contentRoots.insert(options.contentRoots.begin(),
                              (std::filesystem::path(WISP_TEST_FIXTURES) / "debug_housing").string());
  Launch();
  EXPECT_EQ(GameManager::currentGameMode, GameMode::Housing);
  EXPECT_TRUE(Logged("House/Murkel_Home"));
  EXPECT_NE(dynamic_cast<HouseViewManager*>(gm().currentLevel.get()), nullptr);
}

// The stored prefab index of 1 would select Level_002; the level given in the options wins, and
// Level_002 is not even requested.
TEST_F(LevelFlowTest, AnAuthoredLevelRootInTheSceneIsUsedUnchanged) {
  options.level = "Levels/Level_003";
  options.setPrefs = {{"CurrentPrefabIndex", "1"}};
  Launch();
  EXPECT_EQ(LevelName(), "Level_003");
  EXPECT_FALSE(Logged("Levels/Level_002"));
}

// Stands in for the real results screen and records each call's outcome in order, so the test can
// check both timing and count.
struct CountingResults : ResultsManager {
  std::vector<bool> shown;
  void ShowResultsScreen(bool win) override { shown.push_back(win); }
};

TEST_F(LevelFlowTest, EndLevelReportsAtOnceAndShowsResultsFromTheSequence) {
  Launch();
  CountingResults& results = Object::Create("Counting Results").AddComponent<CountingResults>();
  gm().resultsManager = &results;
  gm().StartLevel();
  EXPECT_TRUE(Logged("OnGameStarted_1"));
  gm().EndLevel(true, 0);
  EXPECT_TRUE(Logged("OnGameFinishedTrue"));  // reported within the call
  EXPECT_TRUE(results.shown.empty());         // shown from the sequence, on a later frame
  Step();
  EXPECT_EQ(results.shown, std::vector<bool>{true});
  gm().EndLevel(false, 1.0f);
  gm().EndLevel(false, 1.0f);  // calls are not deduplicated
  Step(30);
  // 30 frames fall short of the 1.0 delay, and the 70 reached below are past it. Both delayed
  // calls then show their result.
  EXPECT_EQ(results.shown.size(), 1u);
  Step(40);
  EXPECT_EQ(results.shown, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(LinesStartingWith("OnGameFinishedFalse").size(), 2u);
}

TEST_F(LevelFlowTest, EditorRunsReportNothing) {
  options.editor = true;
  Launch();
  gm().StartLevel();
  gm().EndLevel(true, 0);
  EXPECT_TRUE(LinesStartingWith("OnGameStarted_").empty());
  EXPECT_TRUE(LinesStartingWith("OnGameFinished").empty());
}

// Prefab index 41 asks for Level_042, as template names count from one. The failed request is
// logged and the first template is built instead.
TEST_F(LevelFlowTest, ALevelTemplateThatFailsToLoadFallsBackToTheFirst) {
  options.setPrefs = {{"CurrentPrefabIndex", "41"}};  // names no template
  Launch();
  EXPECT_TRUE(Logged("Levels/Level_042"));
  EXPECT_EQ(LevelName(), "Level_001");
  EXPECT_TRUE(LoggedContaining("no template \"Levels/Level_042\""));
}

TEST_F(LevelFlowTest, AReloadKeepsPrefsItemsAndTheStaticMode) {
  Launch();
  Prefs::SetInt("Keep", 7);
  GameDataManager* items = GameDataManager::get();
  // Left unsaved on purpose: if the reload read the items again, "b" would be locked.
  items->GetSkinByID("b")->isUnlocked = true;  // changed in memory, not saved
  gm().ReloadInHousingMode();
  Step();
  EXPECT_EQ(Prefs::GetInt("Keep"), 7);
  EXPECT_EQ(GameDataManager::get(), items);
  EXPECT_TRUE(GameDataManager::get()->GetSkinByID("b")->isUnlocked);
  EXPECT_EQ(GameManager::currentGameMode, GameMode::Housing);
}

TEST_F(LevelFlowTest, LevelRootFiresItsOwnStartActionsWhenTheLevelStarts) {
  Launch();
  int fired = 0;
  gm().currentLevel->OnLevelStart.AddListener([&] { ++fired; });
  Step();
  gm().StartLevel();
  EXPECT_EQ(fired, 1);
}

// Each key change is followed by a Step so that a frame sees it. Releasing the key keeps it from
// being held into later frames, and the second Step also gives the reload time to finish.
TEST_F(LevelFlowTest, DebugKeysWorkInEditorRunsOnly) {
  for (bool editor : {false, true}) {
    options.editor = editor;
    Relaunch();
    InputFeed::KeyDown(KeyCode::N);
    Step();
    InputFeed::KeyUp(KeyCode::N);
    Step();
    EXPECT_EQ(GameManager::currentLevelIndex(), editor ? 1 : 0) << "editor " << editor;
  }
}

}  // namespace
}  // namespace wisp
