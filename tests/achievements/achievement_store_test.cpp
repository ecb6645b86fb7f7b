/*
 * Drives the achievement store in a headless world and checks what it records, shows, saves and
 * pays out. A test hands its definitions to Make, changes the store by unlocks or added progress,
 * then reads States, the cards on screen or the saved prefs. AchievementList and States run in
 * parallel: one index names the same achievement in both and ends its pref key. Cards leave and
 * coins land over time, so such tests advance the clock with Seconds, which runs 60 frames to the
 * second.
 */
#include <cmath>

#include "achievements/achievement_giver.h"
#include "achievements/achievement_list_ingame.h"
#include "platform/input/input_feed.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "store_fixture.h"

namespace wisp::testing {
namespace {

struct ProgressCase {
  const char* name;
  float before;          // progress already made (silently, with its steps counted)
  float add;
  std::vector<std::string> cards;  // cards the addition shows
  int lastStep;          // LastProgressUpdate afterwards
  bool achieved;
};

class ProgressStepsTest : public AchievementStoreTest, public ::testing::WithParamInterface<ProgressCase> {};

// Goal 10, a card at every 5: a card is due when a multiple of 5 is passed, once, for the highest.
TEST_P(ProgressStepsTest, ACardIsShownOnlyForTheHighestStepNewlyReached) {
  const ProgressCase c = GetParam();
  AchievementManager& store = Make({Counted("scares", 10, 5)});
  store.States[0].Progress = c.before;
  // Marks the steps already passed as shown: 9 / 5 gives 1 and 4 / 5 gives 0. Were it left at 0,
  // the SixToNine row would get a late card for the step at 5.
  store.States[0].LastProgressUpdate = static_cast<int>(c.before) / 5;
  store.AddAchievementProgress("scares", c.add);
  EXPECT_EQ(Cards(store), c.cards);
  EXPECT_EQ(store.States[0].LastProgressUpdate, c.lastStep);
  EXPECT_EQ(store.States[0].Achieved, c.achieved);
}

// Rows that reach the goal expect LastProgressUpdate to stay as it was: 9 + 1 leaves it at 1, and
// 0 + 10 leaves it at 0 although two steps of 5 were passed. The Done card takes the place of the
// step card there.
INSTANTIATE_TEST_SUITE_P(Steps, ProgressStepsTest,
                         ::testing::Values(ProgressCase{"FourToSix", 4, 2, {"scares (5 / 10)"}, 1, false},
                                           ProgressCase{"SixToNine", 6, 3, {}, 1, false},
                                           ProgressCase{"NineToTen", 9, 1, {"scares (Done!)"}, 1, true},
                                           ProgressCase{"LandingOnTheGoal", 0, 10, {"scares (Done!)"}, 0, true},
                                           ProgressCase{"PastTheGoal", 3, 30, {"scares (Done!)"}, 0, true},
                                           ProgressCase{"BelowTheFirstStep", 0, 4.5f, {}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementStoreTest, AJumpOverSeveralStepsShowsOneCardForTheHighest) {
  AchievementManager& store = Make({Counted("coins", 20, 5)});
  // 16 / 5 cuts to step 3, and the card shows that step's value, 3 * 5 = 15, instead of the real
  // progress. The steps at 5 and 10 get no card of their own.
  store.AddAchievementProgress("coins", 16);
  EXPECT_EQ(Cards(store), std::vector<std::string>{"coins (15 / 20)"});
  EXPECT_EQ(store.States[0].LastProgressUpdate, 3);
  store.ShowExactProgress = true;
  store.AddAchievementProgress("coins", 2.5f);
  EXPECT_EQ(Cards(store).size(), 1u);  // 18.5 reaches no new step
}

TEST_F(AchievementStoreTest, ReachingTheGoalSetsTheProgressToItAndSaysDone) {
  AchievementManager& store = Make({Counted("coins", 20, 5)});
  store.AddAchievementProgress(0, 25);
  EXPECT_TRUE(store.States[0].Achieved);
  EXPECT_FLOAT_EQ(store.States[0].Progress, 20);
}

TEST_F(AchievementStoreTest, ProgressToASingleEventAchievementDoesNothingOnlyUnlockAchievesIt) {
  AchievementManager& store = Make({Single("win")});
  store.AddAchievementProgress("win", 5);
  store.IncrementAchievementProgress("win");
  EXPECT_FALSE(store.States[0].Achieved);
  EXPECT_FLOAT_EQ(store.States[0].Progress, 0);
  store.Unlock("win");
  EXPECT_TRUE(store.States[0].Achieved);
  EXPECT_EQ(Cards(store), std::vector<std::string>{"win (Done!)"});
}

TEST_F(AchievementStoreTest, AnUnlockIsAnnouncedEvenWithAnnouncementsOffProgressIsNot) {
  AchievementManager& store = Make({Counted("coins", 10, 5), Single("win", 0, /*secret=*/true)},
                                   [](AchievementManager& s) { s.DisplayAchievements = false; });
  store.AddAchievementProgress("coins", 6);
  EXPECT_TRUE(Cards(store).empty());
  // 6 passes the step at 5, yet the step is not counted as shown, because no card went out for it.
  EXPECT_EQ(store.States[0].LastProgressUpdate, 0);
  store.Unlock("win");
  EXPECT_EQ(Cards(store), std::vector<std::string>{"win (Done!)"});
}

TEST_F(AchievementStoreTest, ASecretAchievementStaysSilentUntilUnlocked) {
  AchievementManager& store = Make({Counted("night", 10, 1)});
  store.AchievementList[0].isHiddenFromPlayer = true;
  store.AddAchievementProgress("night", 3);
  EXPECT_TRUE(Cards(store).empty());
}

TEST_F(AchievementStoreTest, AFourthCardWaitsHiddenUntilTheFirstGoes) {
  AchievementManager& store = Make({Single("a"), Single("b"), Single("c"), Single("d")});
  for (const char* key : {"a", "b", "c"}) store.Unlock(key);
  Seconds(1);
  store.Unlock("d");
  EXPECT_EQ(Cards(store).size(), 3u);
  ASSERT_EQ(store.Stack->BackLog.size(), 1u);
  EXPECT_FALSE(store.Stack->BackLog[0]->gameObject().activeSelf());
  Seconds(2.15f);  // the first three go at 3.1 s
  EXPECT_EQ(Cards(store), std::vector<std::string>{"d (Done!)"});
  EXPECT_TRUE(store.Stack->BackLog.empty());
  // The clock now stands at 3.15 s. Counted from its appearance at about 3.1 s, the fourth card is
  // due to go by 6.2 s, and this wait ends at 6.35 s.
  Seconds(3.2f);
  EXPECT_TRUE(Cards(store).empty());
}

TEST_F(AchievementStoreTest, CardsStackDownFromTheTopOfTheScreen) {
  AchievementManager& store = Make({Single("a"), Single("b")});
  store.Unlock("a");
  store.Unlock("b");
  Step();
  RectTransform* panel = store.Stack->GetCurrentStack();
  ASSERT_EQ(panel->transform().childCount(), 2);
  const UiRect first = panel->transform().children()[0]->gameObject().GetComponent<RectTransform>()->screenRect();
  const UiRect second = panel->transform().children()[1]->gameObject().GetComponent<RectTransform>()->screenRect();
  EXPECT_LT(second.y + second.height, first.y);  // the second lies wholly below the first
}

TEST_F(AchievementStoreTest, PercentageRoundsHalvesToEven) {
  struct Case {
    int achieved, total;
    float percent;
  };
  // The halves are the telling cases: 1 of 8 is 12.5 and goes down to the even 12, 3 of 8 is 37.5
  // and goes up to the even 38. Rounding halves up would give 13 for the first.
  for (const Case c : {Case{1, 8, 12}, Case{3, 8, 38}, Case{1, 3, 33}, Case{2, 3, 67}, Case{0, 5, 0}, Case{5, 5, 100}}) {
    std::vector<AchievementInfromation> list;
    for (int i = 0; i < c.total; ++i) list.push_back(Single("k" + std::to_string(i)));
    // The last round's store must be gone first, because a store woken while another lives is
    // removed.
    ResetWorld();
    AchievementManager& store = Make(list);
    for (int i = 0; i < c.achieved; ++i) store.States[i].Achieved = true;
    EXPECT_EQ(store.GetAchievedCount(), c.achieved);
    EXPECT_EQ(store.GetAchievedPercentage(), c.percent) << c.achieved << " of " << c.total;
  }
  ResetWorld();
  // An empty list must give 0; a plain 0 / 0 in floating point would be NaN, which equals nothing.
  EXPECT_EQ(Make({}).GetAchievedPercentage(), 0);
}

TEST_F(AchievementStoreTest, AnUnknownKeyOrAnIndexOutsideTheListNamesNoAchievement) {
  AchievementManager& store = Make({Counted("coins", 10, 5), Single("win")});
  EXPECT_EQ(store.FindAchievementIndex("nope"), -1);
  // With two achievements the valid indexes are 0 and 1. -1 is what a failed key lookup returns,
  // and 2 is the first index past the end.
  for (int index : {-1, 2, 99}) {
    store.Unlock(index);
    store.AddAchievementProgress(index, 5);
    store.DisplayUnlock(index);
  }
  store.Unlock("nope");
  store.AddAchievementProgress("nope", 3);
  EXPECT_EQ(store.GetAchievedCount(), 0);
  EXPECT_TRUE(Cards(store).empty());
}

TEST_F(AchievementStoreTest, StatesAreSavedAsJsonUnderTheirIndexWithTheKeysInOrder) {
  AchievementManager& store = Make({Counted("coins", 10, 5), Single("win")},
                                   [](AchievementManager& s) { s.AutoSave = true; });
  store.AddAchievementProgress("coins", 6);
  EXPECT_EQ(Prefs::GetString("AchievementState_0"),
            R"({"Progress":6.0,"LastProgressUpdate":1,"Achieved":false,"isRewardClaimed":false})");
  EXPECT_EQ(Prefs::GetString("AchievementState_1"),
            R"({"Progress":0.0,"LastProgressUpdate":0,"Achieved":false,"isRewardClaimed":false})");
}

TEST_F(AchievementStoreTest, WithoutAutoSaveOnlyAClaimSaves) {
  AchievementManager& store = Make({Single("win", 3)}, [](AchievementManager& s) { s.AutoSave = false; });
  store.Unlock("win");
  EXPECT_FALSE(Prefs::HasKey("AchievementState_0"));
  // A claim writes out the whole state even with AutoSave off, so the earlier unlock, which was
  // not saved, is stored along with it.
  store.SetAchievementRewardClaimed("win");
  EXPECT_EQ(Prefs::GetString("AchievementState_0"),
            R"({"Progress":0.0,"LastProgressUpdate":0,"Achieved":true,"isRewardClaimed":true})");
}

TEST_F(AchievementStoreTest, LoadingKeepsDefaultsForMissingKeysAndStartsFreshOnBadData) {
  // The prefs must be in place before Make, as the states are loaded when the store wakes. Index 0
  // lacks two keys, 1 is not JSON, 2 has one value of the wrong type, and 3 has no entry at all.
  Prefs::SetString("AchievementState_0", R"({"Progress":4.5,"Achieved":false})");
  Prefs::SetString("AchievementState_1", "not json");
  Prefs::SetString("AchievementState_2", R"({"Progress":"lots","Achieved":true})");
  AchievementManager& store = Make({Counted("a", 10, 5), Counted("b", 10, 5), Single("c"), Single("d")});
  ASSERT_EQ(store.States.size(), 4u);
  EXPECT_FLOAT_EQ(store.States[0].Progress, 4.5f);
  EXPECT_EQ(store.States[0].LastProgressUpdate, 0);
  EXPECT_FALSE(store.States[0].isRewardClaimed);
  EXPECT_FLOAT_EQ(store.States[1].Progress, 0);
  EXPECT_TRUE(store.States[2].Achieved);
  EXPECT_FLOAT_EQ(store.States[2].Progress, 0);
  EXPECT_FALSE(store.States[3].Achieved);
  EXPECT_TRUE(LoggedContaining("AchievementState_1: not JSON"));
  EXPECT_TRUE(LoggedContaining("AchievementState_2: \"Progress\" has the wrong type"));
}

TEST_F(AchievementStoreTest, ResetDeletesEverySavedStateAndSavesFreshOnes) {
  AchievementManager& store = Make({Single("a"), Single("b")}, [](AchievementManager& s) { s.AutoSave = true; });
  store.Unlock("a");
  store.ResetAchievementState();
  EXPECT_EQ(store.GetAchievedCount(), 0);
  EXPECT_EQ(Prefs::GetString("AchievementState_0"),
            R"({"Progress":0.0,"LastProgressUpdate":0,"Achieved":false,"isRewardClaimed":false})");
}

TEST_F(AchievementStoreTest, TheFinalAchievementFollowsWhenOnlyItIsLeft) {
  AchievementManager& store = Make({Single("a"), Single("b"), Single("final")}, [](AchievementManager& s) {
    s.UseFinalAchievement = true;
    s.FinalAchievementKey = "final";
  });
  store.Unlock("a");
  EXPECT_FALSE(store.IsUnlocked("final"));
  // After a, both b and final are open, so nothing follows. After b just final is left, and the
  // store unlocks it itself.
  store.Unlock("b");
  EXPECT_TRUE(store.IsUnlocked("final"));
}

TEST_F(AchievementStoreTest, AClaimedRewardIsPaidWholeAfterTheFlyInAndClearsTheMark) {
  CurrencyManager& coins = Coins();
  // The fraction shows how amounts are treated: the button displays 2.9, but 2 coins are paid.
  AchievementManager& store = Make({Single("win", 2.9f), Single("other", 5)});
  store.Unlock("win");
  EXPECT_TRUE(store.AreAchievementsToClaim());
  store.achievementsPanel->OpenWindow();
  Step();
  UIAchievement* entry = store.achievementsPanel->scrollContent->transform().children()[0]->gameObject().GetComponent<UIAchievement>();
  ASSERT_TRUE(entry->rewardButton->gameObject().activeInHierarchy());
  EXPECT_EQ(entry->rewardButton->gameObject().GetComponentInChildren<Text>()->text, "2.9");
  EXPECT_FALSE(entry->ProgressBar->transform().parent()->gameObject().activeSelf());
  entry->ClaimReward();
  EXPECT_FALSE(entry->rewardButton->gameObject().activeSelf());
  EXPECT_TRUE(entry->ProgressBar->transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(store.AreAchievementsToClaim());
  EXPECT_TRUE(Prefs::GetString("AchievementState_0").find(R"("isRewardClaimed":true)") != std::string::npos);
  // 0.7 s is 42 frames, with the coins still flying; at 0.9 s, 54 frames, they have been credited.
  Seconds(0.7f);
  EXPECT_EQ(coins.currentMoney(), 0);
  Seconds(0.2f);
  EXPECT_EQ(coins.currentMoney(), 2);
}

TEST_F(AchievementStoreTest, ClaimingCreditsTheRichAchievementToo) {
  Coins();
  // The key rich matters: claiming 7 coins adds 7 to the progress of the achievement with that
  // key.
  AchievementManager& store = Make({Single("win", 7), Counted("rich", 100, 50)});
  store.Unlock("win");
  store.achievementsPanel->OpenWindow();
  Step();
  store.achievementsPanel->scrollContent->transform().children()[0]->gameObject().GetComponent<UIAchievement>()->ClaimReward();
  Seconds(1);
  EXPECT_FLOAT_EQ(store.States[1].Progress, 7);
}

TEST_F(AchievementStoreTest, TwoGiversCountOnceTogetherInOneLevel) {
  AchievementManager& store = Make({Counted("visits", 10, 1), Counted("other", 10, 1)});
  Object& level = Object::Create("Level");
  AchievementGiver& first = level.AddComponent<AchievementGiver>();
  AchievementGiver& second = Object::Create("Other").AddComponent<AchievementGiver>();
  first.IncrementOnceThisLevel("visits");
  second.IncrementOnceThisLevel("visits");
  // The limit is one count per level for both givers and both keys together, so other stays at 0
  // though it was not counted before. The level is remembered in a static member, which the
  // fixture's TearDown resets to -1 so that it does not leak into the next test.
  second.IncrementOnceThisLevel("other");
  EXPECT_FLOAT_EQ(store.States[0].Progress, 1);
  EXPECT_FLOAT_EQ(store.States[1].Progress, 0);
  first.IncrementAchievement("other");
  first.GiveAchievement("visits");
  EXPECT_FLOAT_EQ(store.States[1].Progress, 1);
  EXPECT_TRUE(store.States[0].Achieved);
}

TEST_F(AchievementStoreTest, TheWindowKeyTogglesTheListWindow) {
  AchievementManager& store = Make({Single("a")});
  AchievenmentListIngame& window = *store.achievementsPanel;
  window.OpenMenuKey = KeyCode::Tab;
  // Press and release each get a frame of their own. Without the release the second press would
  // not be a new one, and the window would not toggle back.
  auto pressTab = [&] {
    InputFeed::KeyDown(KeyCode::Tab);
    Step();
    InputFeed::KeyUp(KeyCode::Tab);
    Step();
  };
  pressTab();
  EXPECT_TRUE(window.MenuOpen);
  EXPECT_TRUE(window.Menu->activeSelf());
  EXPECT_TRUE(window.closeButton->gameObject().activeSelf());
  pressTab();
  EXPECT_FALSE(window.MenuOpen);
  EXPECT_FALSE(window.Menu->activeSelf());
  EXPECT_FALSE(window.closeButton->gameObject().activeSelf());
}

TEST_F(AchievementStoreTest, AStoreMadeWhileOneLivesGoesAgain) {
  AchievementManager& first = Make({Single("a")});
  // A Ref turns false when its object is destroyed, which a plain reference could not show. The
  // removal is complete after the frame that follows.
  Ref<Object> second(&Make({Single("b")}).gameObject());
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(AchievementManager::instance(), &first);
}

}  // namespace
}  // namespace wisp::testing
