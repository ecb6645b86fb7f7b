// The results screens from the shipped template, driven through the real game on fixture content:
// the progress bar and its steps, the offer and its candidates, the rewarded video and the
// interstitials of the offline services kit, the rating prompt and the haptic pulse.
#include <fstream>
#include <set>

#include "core/game_data_manager.h"
#include "core/game_manager.h"
#include "core/results_manager.h"
#include "core/win_results_controller.h"
#include "platform/fx/haptics.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/json.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game.h"

namespace wisp {
namespace {

// Drives the results screens by child path: LaunchAt starts the game at a level index, builds the
// shipped screens and hands them to the game manager, so it has to come before the helpers that
// use ui, results or the item data. A test then shows the win or lose screen, usually steps once
// so that its controller starts, and presses buttons or reports a video's outcome. The effects are
// read from the widgets, the item data, the saved file, the level indices and the log.
class ResultsTest : public testing::GameTest {
 protected:
  void TearDown() override {
    // The pulse test installs a callback that refers to its own local vector. That vector is gone
    // by now, so the callback is removed before the game is torn down.
    Haptics::SetPlayer(nullptr);
    testing::GameTest::TearDown();
  }
  // Launches at a level index and puts the shipped results screens in place of the fixture's.
  void LaunchAt(int levelIndex) {
    // The index is passed as a preference set at launch, so it has to be in the options before
    // Launch or Relaunch.
    options.setPrefs = {{"CurrentLevelIndex", std::to_string(levelIndex)}};
    if (launched_) Relaunch();  // the same data folder, a fresh game
    else Launch();
    launched_ = true;
    const Prefab* prefab = Resources::Load("UI/Results");
    ASSERT_NE(prefab, nullptr);
    ui = Instantiate(*prefab);
    ASSERT_NE(ui, nullptr);
    results = ui->GetComponent<ResultsManager>();
    // From here on the game manager's own end of level also opens these screens, which the end
    // delay test relies on.
    GameManager::get()->resultsManager = results;
    Step();
  }
  Object& Child(std::string_view path) {
    Transform* t = ui->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  template <class C>
  C& Get(std::string_view path) {
    return *Child(path).GetComponent<C>();
  }
  WinResultsController& win() { return Get<WinResultsController>("Win Screen"); }
  Button& ButtonAt(std::string_view path) { return Get<Button>(path); }
  float BarWidth() { return Get<RectTransform>("Win Screen/Skin In Progress/Bar Back/Bar Fill").sizeDelta.x; }
  // Counts hidden parents too, so a button inside a closed panel is not active.
  bool Active(std::string_view path) { return Child(path).activeInHierarchy(); }
  GameDataManager& items() { return *GameDataManager::get(); }
  // Reads the file on disk and not the manager's memory, so a test can tell that a change was
  // really saved.
  Json SavedItems() {
    std::ifstream in(dataDir / "iData.json");
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  }

  Object* ui = nullptr;
  ResultsManager* results = nullptr;

 private:
  bool launched_ = false;
};

// The full bar is 800 wide, so a step of 25% is 200. Level index 1 is the second win and fills
// from 200 to 400; indices 3 and 7 complete a group of four and show the offer, so their label and
// widths are not used.
struct ProgressCase {
  int levelIndex;
  bool offer;
  const char* label;
  float barFrom, barTo;
};

class ResultsProgressTest : public ResultsTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ResultsProgressTest, EachWinFillsOneStepAndEveryFourthOffersAnItem) {
  const ProgressCase c = GetParam();
  LaunchAt(c.levelIndex);
  Time::SetTimeScale(0);  // the controller starts, the bar does not move yet
  results->ShowResultsScreen(true);
  Step();
  // The step is 100 divided by the interval of four levels.
  EXPECT_EQ(win().progressStep, 25);
  EXPECT_EQ(Active("Win Screen/Skin Offer"), c.offer);
  EXPECT_EQ(Active("Win Screen/Skin In Progress"), !c.offer);
  if (!c.offer) {
    EXPECT_EQ(Get<Text>("Win Screen/Skin In Progress/progressLabel").text, c.label);
    EXPECT_FLOAT_EQ(BarWidth(), c.barFrom);
    Time::SetTimeScale(1);
    // 44 frames are 0.73 s and 46 are 0.77 s, so the two checks bracket a fill of about 0.75 s.
    Step(44);
    EXPECT_LT(BarWidth(), c.barTo);
    Step(2);
    EXPECT_FLOAT_EQ(BarWidth(), c.barTo);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Win Screen/Skin In Progress/Bar Back/Bar Fill").rectSize().y, 70);
  }
}

INSTANTIATE_TEST_SUITE_P(LevelIndices, ResultsProgressTest,
                         ::testing::Values(ProgressCase{0, false, "25%", 0, 200},
                                           ProgressCase{1, false, "50%", 200, 400},
                                           ProgressCase{2, false, "75%", 400, 600},
                                           ProgressCase{3, true, "", 0, 0},
                                           ProgressCase{4, false, "25%", 0, 200},
                                           ProgressCase{7, true, "", 0, 0}));

TEST_F(ResultsTest, AnIntervalThatDoesNotDivideAHundredNeverOffers) {
  LaunchAt(2);
  // Set before the screen is shown, so the controller works from the changed interval. The step is
  // 100 / 3 cut to 33, and the third win reaches 3 × 33 = 99, short of the 100 that an offer
  // takes.
  win().levelInterval = 3;
  results->ShowResultsScreen(true);
  Step();
  EXPECT_EQ(win().progressStep, 33);
  EXPECT_EQ(Get<Text>("Win Screen/Skin In Progress/progressLabel").text, "99%");
  EXPECT_FALSE(Active("Win Screen/Skin Offer"));
}

TEST_F(ResultsTest, OffersAreAccessoriesWhileAnyVisibleOneIsLocked) {
  LaunchAt(3);
  results->ShowResultsScreen(true);
  Step();
  std::set<std::string> offered;
  for (int i = 0; i < 40; ++i) {
    // Each call chooses afresh, so forty calls collect the whole pool of items that can be
    // offered.
    win().DisplaySkinOffer();
    EXPECT_TRUE(win().offersAccessory());
    offered.insert(win().unlockingItem.itemID);
  }
  EXPECT_EQ(offered, (std::set<std::string>{"x", "y", "shared"}));  // z is hidden
  EXPECT_EQ(Get<Image>("Win Screen/Skin Offer/skinIcon").sprite, "Icons/" + win().unlockingItem.itemID);
  // Icons have no pictures yet: the card names the item.
  EXPECT_EQ(Get<Text>("Win Screen/Skin Offer/skinIcon/Item Name").text, win().unlockingItem.name);

  // The loop takes references, because unlocking copies would leave the manager's list as it was.
  for (auto& a : items().accessoryList) a.isUnlocked = true;
  for (int i = 0; i < 10; ++i) {
    win().DisplaySkinOffer();
    EXPECT_FALSE(win().offersAccessory());
    EXPECT_EQ(win().unlockingItem.itemID, "b");  // the only locked visible skin
  }
}

TEST_F(ResultsTest, WithNothingLeftToOfferTheBarShowsFull) {
  LaunchAt(3);
  for (auto& a : items().accessoryList) a.isUnlocked = true;
  for (auto& s : items().skinsList) s.isUnlocked = true;
  results->ShowResultsScreen(true);
  // One second is longer than the bar's fill, so the width is read at rest. Index 3 would normally
  // bring an offer, and here it falls back to the bar.
  Step(60);
  EXPECT_FALSE(Active("Win Screen/Skin Offer"));
  EXPECT_EQ(Get<Text>("Win Screen/Skin In Progress/progressLabel").text, "100%");
  EXPECT_FLOAT_EQ(BarWidth(), 800);
}

TEST_F(ResultsTest, AWatchedVideoUnlocksAndEquipsTheOfferWithoutAnAccessoryWorn) {
  LaunchAt(3);
  // Nothing is worn beforehand, so the reward has to equip its item without a current one to
  // replace.
  ASSERT_EQ(items().GetCurrentAccessoryItem(), nullptr);
  results->ShowResultsScreen(true);
  Step();
  ASSERT_TRUE(win().offersAccessory());
  const std::string id = win().unlockingItem.itemID;
  ASSERT_TRUE(ButtonAt("Win Screen/Skin Offer/getOfferButton").Press());
  // Both buttons lock while the video runs, so the offer can be neither taken twice nor passed
  // halfway.
  EXPECT_FALSE(ButtonAt("Win Screen/Skin Offer/getOfferButton").IsInteractable());
  EXPECT_FALSE(ButtonAt("Win Screen/Skin Offer/passOfferButton").IsInteractable());
  Step(60);  // the simulated video lasts 1.5 s
  EXPECT_FALSE(Active("Win Screen/Skin Offer/unlockedLabel"));
  // This makes 100 frames, or 1.67 s, which is past the video's end; the check before it was at
  // 1.0 s.
  Step(40);
  EXPECT_TRUE(Active("Win Screen/Skin Offer/unlockedLabel"));
  EXPECT_TRUE(Active("Win Screen/Skin Offer/nextLevelAfterVideoButton"));
  EXPECT_FALSE(Active("Win Screen/Skin Offer/getOfferButton"));
  EXPECT_FALSE(Active("Win Screen/Skin Offer/passOfferButton"));
  ASSERT_NE(items().GetCurrentAccessoryItem(), nullptr);
  EXPECT_EQ(items().GetCurrentAccessoryItem()->itemID, id);
  EXPECT_TRUE(items().GetItemByID(id)->isUnlocked);
  bool saved = false;
  const Json file = SavedItems();
  // The key has to match the saved file's spelling exactly. One entry must carry the offered id
  // and both flags.
  for (const Json& a : file["accesoriesData"])
    if (a["itemID"] == id) saved = a["isUnlocked"] == true && a["isCurrent"] == true;
  EXPECT_TRUE(saved) << file.dump();

  // The next button after the reward goes straight on, with no interstitial.
  ButtonAt("Win Screen/Skin Offer/nextLevelAfterVideoButton").Press();
  Step();
  EXPECT_EQ(GameManager::currentLevelIndex(), 4);
  EXPECT_FALSE(LoggedContaining("ad: interstitial"));
}

TEST_F(ResultsTest, ARewardedSkinReplacesTheCurrentSkin) {
  LaunchAt(3);
  for (auto& a : items().accessoryList) a.isUnlocked = true;
  results->ShowResultsScreen(true);
  Step();
  ASSERT_FALSE(win().offersAccessory());
  // Reports the video as watched directly, so the test need not wait for it to play.
  win().OnVideoSeen(true);
  EXPECT_EQ(items().GetCurrentSkinItem()->itemID, "b");
  // The old skin gives up being current but stays owned.
  EXPECT_FALSE(items().GetSkinByID("a")->isCurrent);
  EXPECT_TRUE(items().GetSkinByID("a")->isUnlocked);
}

TEST_F(ResultsTest, AFailedVideoLeavesTheOfferOpen) {
  LaunchAt(3);
  results->ShowResultsScreen(true);
  Step();
  ButtonAt("Win Screen/Skin Offer/getOfferButton").Press();
  win().OnVideoSeen(false);
  EXPECT_TRUE(ButtonAt("Win Screen/Skin Offer/getOfferButton").IsInteractable());
  EXPECT_TRUE(ButtonAt("Win Screen/Skin Offer/passOfferButton").IsInteractable());
  EXPECT_FALSE(Active("Win Screen/Skin Offer/unlockedLabel"));
  EXPECT_FALSE(items().GetItemByID(win().unlockingItem.itemID)->isUnlocked);
}

TEST_F(ResultsTest, EditorRunsSkipTheVideoAndTheInterstitial) {
  // Has to be set before LaunchAt, since the options are read at launch.
  options.editor = true;
  LaunchAt(3);
  results->ShowResultsScreen(true);
  Step();
  ButtonAt("Win Screen/Skin Offer/getOfferButton").Press();
  // There is no Step after the press: the reward is granted within the press itself.
  EXPECT_TRUE(Active("Win Screen/Skin Offer/unlockedLabel"));
  EXPECT_FALSE(LoggedContaining("ad: rewarded video"));
}

TEST_F(ResultsTest, NextLevelAfterAWinWaitsForTheInterstitial) {
  LaunchAt(0);
  // The reference turns null once its object is destroyed, which is how the test sees that the old
  // scene has gone.
  Ref<Object> oldScene(&GameManager::get()->gameObject());
  results->ShowResultsScreen(true);
  Step();
  ButtonAt("Win Screen/Skin In Progress/nextLevelButton").Press();
  EXPECT_TRUE(LoggedContaining("ad: interstitial"));
  // After 1.0 s the interstitial still holds the level back; 40 more frames make 1.67 s, and by
  // then the next level is loaded.
  Step(60);
  EXPECT_EQ(GameManager::currentLevelIndex(), 0);
  Step(40);
  EXPECT_EQ(GameManager::currentLevelIndex(), 1);
  EXPECT_EQ(GameManager::currentPrefabIndex(), 1);
  EXPECT_FALSE(oldScene);
}

TEST_F(ResultsTest, RetryAfterALossRestartsTheSameLevel) {
  LaunchAt(2);
  Ref<Object> oldManager(&GameManager::get()->gameObject());
  results->ShowResultsScreen(false);
  Step();
  EXPECT_TRUE(Active("Lose Screen"));
  EXPECT_FALSE(Active("Win Screen"));
  ButtonAt("Lose Screen/loseRetryButton").Press();
  Step(100);
  EXPECT_FALSE(oldManager);
  EXPECT_EQ(GameManager::currentLevelIndex(), 2);
  EXPECT_EQ(LinesStartingWith("Levels/Level_001").size(), 2u);  // built again after the reload
}

TEST_F(ResultsTest, RatingIsAskedOnlyAfterWinningLevelIndexSixteen) {
  struct Case {
    int levelIndex;
    bool win;
    bool asked;
  };
  // Both neighbours of 16 are tried, so the rule is an exact match and not a threshold, and the
  // loss at 16 shows that a win is needed as well.
  for (const Case c : {Case{16, true, true}, Case{16, false, false}, Case{15, true, false}, Case{17, true, false}}) {
    LaunchAt(c.levelIndex);
    results->ShowResultsScreen(c.win);
    Step();
    EXPECT_EQ(Active("Rating/Rating Question"), c.asked) << c.levelIndex << " " << c.win;
  }
}

TEST_F(ResultsTest, RatingButtonsOpenFeedbackOrThanksAndCloseTheQuestion) {
  for (int index : {0, 1, 2}) {
    // A press closes the question, so each button gets a fresh game.
    LaunchAt(16);
    results->ShowResultsScreen(true);
    Step();
    const char* names[] = {"rateLowButton", "rateMidButton", "rateHighButton"};
    ButtonAt(std::string("Rating/Rating Question/") + names[index]).Press();
    EXPECT_FALSE(Active("Rating/Rating Question"));
    // The low and middle ratings lead to the feedback panel, and the high one alone leads to the
    // thanks and the store page.
    EXPECT_EQ(Active("Rating/Rating Feedback"), index < 2);
    EXPECT_EQ(Active("Rating/Rating Thanks"), index == 2);
    EXPECT_EQ(LoggedContaining("open store page"), index == 2);
  }
}

TEST_F(ResultsTest, WinsAndLossesPlayTheSameSuccessPulse) {
  LaunchAt(0);
  std::vector<HapticType> pulses;
  Haptics::SetPlayer([&](HapticType t) { pulses.push_back(t); });
  // The pulses are checked without a Step, so they must come from within the call itself.
  results->ShowResultsScreen(true);
  results->ShowResultsScreen(false);
  EXPECT_EQ(pulses, (std::vector<HapticType>{HapticType::Success, HapticType::Success}));
}

TEST_F(ResultsTest, TheGameManagerShowsTheScreenAfterTheEndDelay) {
  LaunchAt(0);
  GameManager::get()->EndLevel(true, 0.5f);
  EXPECT_FALSE(Active("Win Screen"));
  // Half a second is 30 frames: the screen is still closed after 29 and open after 31.
  Step(29);
  EXPECT_FALSE(Active("Win Screen"));
  Step(2);
  EXPECT_TRUE(Active("Win Screen"));
}

}  // namespace
}  // namespace wisp
