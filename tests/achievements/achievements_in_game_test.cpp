// The shipped store in the shipped game: kept across reloads, opened from the main menu's
// achievements button, a reward claimed with a finger, the menu's reward mark.
#include "achievements/achievement_list_ingame.h"
#include "achievements/achievement_manager.h"
#include "achievements/ui_achievement.h"
#include "core/main_menu_manager.h"
#include "economy/currency_manager.h"
#include "platform/input/input_feed.h"
#include "platform/scene/transform.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game.h"

namespace wisp {
namespace {

class AchievementsInGameTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
  }
  // Presses and releases finger 0 with a frame for each, so that the game sees the touch begin and
  // end separately. The position is read once, before the press, and used for both.
  void Tap(const Object& target) {
    const Vec2 at = target.GetComponent<RectTransform>()->screenPosition();
    InputFeed::TouchBegin(0, at.x, at.y);
    Step();
    InputFeed::TouchEnd(0, at.x, at.y);
    Step();
  }
  // Looks the store up at each call, so it stays valid after Relaunch has replaced the old one;
  // the game must have been launched.
  static AchievementManager& store() { return *AchievementManager::instance(); }
  static MainMenuManager& menu() { return *GameManager::get()->menuManager; }
  static bool MarkShown() { return menu().achievementRewardIndicator->activeInHierarchy(); }
};

TEST_F(AchievementsInGameTest, TheStoreIsMadeOnceAndKeptAcrossReloads) {
  Launch();
  AchievementManager* first = AchievementManager::instance();
  ASSERT_TRUE(first);
  EXPECT_GE(first->AchievementList.size(), 10u);
  for (const char* key : {"loopOne", "secretOne", "rich", "NoMercy"}) EXPECT_GE(first->FindAchievementIndex(key), 0) << key;
  EXPECT_TRUE(first->AutoSave);
  GameManager::get()->RestartLevel();
  Step(2);
  EXPECT_EQ(AchievementManager::instance(), first);
  // The pointer check alone would miss a second store left in the scene by the reload.
  EXPECT_EQ(SceneManager::Get().FindObjectsOfType<AchievementManager>(true).size(), 1u);
}

TEST_F(AchievementsInGameTest, AnAchievementEarnedInOneRunIsStillThereInTheNext) {
  Launch();
  // Nothing is saved by hand: the shipped store has AutoSave on, and the unlock reaches the next
  // run through the prefs.
  store().Unlock("firstWin");
  Relaunch();
  EXPECT_TRUE(store().IsUnlocked("firstWin"));
}

TEST_F(AchievementsInGameTest, ARewardIsClaimedWithAFingerFromTheMenuAndTheMarkGoes) {
  // Seeds an achievement that is done but not claimed, which is what lights the mark. States are
  // saved by index, and 3 is the place of firstWin in the shipped list, so reordering that list
  // breaks this test.
  options.setPrefs = {{"CurrentLevelIndex", "1"},
                      {"AchievementState_3", R"({"Progress":0,"LastProgressUpdate":0,"Achieved":true,"isRewardClaimed":false})"}};
  Launch();
  Step();
  EXPECT_TRUE(MarkShown());
  Tap(menu().achievButton->gameObject());
  AchievenmentListIngame& window = *store().achievementsPanel;
  ASSERT_TRUE(window.MenuOpen);
  EXPECT_EQ(window.CountText->text, "1 / " + std::to_string(store().States.size()));
  EXPECT_FALSE(menu().startLevelButton->gameObject().activeSelf());
  UIAchievement* claimable = nullptr;
  for (Transform* t : window.scrollContent->transform().children())
    if (UIAchievement* e = t->gameObject().GetComponent<UIAchievement>(); e->Information.Key == "firstWin") claimable = e;
  ASSERT_TRUE(claimable);
  ASSERT_TRUE(claimable->rewardButton->gameObject().activeInHierarchy());
  const int before = CurrencyManager::currentMoney();
  Tap(claimable->rewardButton->gameObject());
  EXPECT_FALSE(claimable->rewardButton->gameObject().activeSelf());
  Step(40);
  EXPECT_EQ(CurrencyManager::currentMoney(), before);  // the coins are still flying
  // By 50 frames after the tap the coins have landed; firstWin pays 5. The check is against the
  // balance before the claim, not a fixed sum.
  Step(10);
  EXPECT_EQ(CurrencyManager::currentMoney(), before + 5);
  EXPECT_TRUE(MarkShown());  // refreshed when the window closes
  Tap(window.closeButton->gameObject());
  EXPECT_FALSE(window.MenuOpen);
  EXPECT_FALSE(MarkShown());
  EXPECT_TRUE(menu().startLevelButton->gameObject().activeSelf());
  EXPECT_NE(Prefs::GetString("AchievementState_3").find(R"("isRewardClaimed":true)"), std::string::npos);
}

TEST_F(AchievementsInGameTest, TheFilterShowsTheAchievedOrTheRestAndASecretOnlyItsSpoiler) {
  options.setPrefs = {{"CurrentLevelIndex", "1"},
                      {"AchievementState_0", R"({"Progress":20,"LastProgressUpdate":2,"Achieved":true,"isRewardClaimed":true})"}};
  Launch();
  Step();
  store().achievementsPanel->OpenWindow();
  // Lists the keys of the entries now shown. Changing the filter marks the old entries for
  // destruction, but they can still be children until a frame has run, and no frame runs between
  // these checks, so they have to be skipped.
  auto entries = [&] {
    std::vector<std::string> keys;
    for (Transform* t : store().achievementsPanel->scrollContent->transform().children())
      if (!t->gameObject().destroyRequested()) keys.push_back(t->gameObject().GetComponent<UIAchievement>()->Information.Key);
    return keys;
  };
  EXPECT_EQ(entries().size(), store().States.size());
  store().achievementsPanel->AddAchievements("Achieved");
  EXPECT_EQ(entries(), std::vector<std::string>{"rich"});
  store().achievementsPanel->AddAchievements("Unachieved");
  // Index 0 is rich, the one seeded as achieved, so the rest is the whole list less one.
  EXPECT_EQ(entries().size(), store().States.size() - 1);
  store().achievementsPanel->AddAchievements("All");
  const int secret = store().FindAchievementIndex("secretOne");
  UIAchievement* entry = store().achievementsPanel->scrollContent->transform().children()[secret]->gameObject().GetComponent<UIAchievement>();
  EXPECT_EQ(entry->ShownText(), "Hidden");
  // One achieved of 11 is 9.09 percent, shown as 9. With 10 definitions it would be 10 and with 12
  // it would be 8, so adding to the shipped list changes this text.
  EXPECT_EQ(store().achievementsPanel->CompleteText->text, "Done (9%)");
}

}  // namespace
}  // namespace wisp
