// The offline kit's simulated ads as a player meets them in the shipped game: PLAY from the third
// level on shows a labelled card counting down, which closes by itself or under a finger, and
// the level starts after it.
#include "core/level_session.h"
#include "core/main_menu_manager.h"
#include "platform/input/input_feed.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ad_card.h"
#include "core/services_kit.h"
#include "support/game.h"

namespace wisp::testing {
namespace {

class AdCardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
    options.setPrefs = {{"CurrentLevelIndex", "2"}};
    Launch();
    Step(2);
  }
  AdCard* Card() { return SceneManager::Get().FindObjectOfType<AdCard>(); }
  void Tap(Vec2 at) {
    InputFeed::TouchBegin(0, at.x, at.y);
    Step();
    InputFeed::TouchEnd(0, at.x, at.y);
    Step();
  }
  static Vec2 CentreOf(const Object& o) { return o.GetComponent<RectTransform>()->screenPosition(); }
  void TapPlay() { Tap(CentreOf(GameManager::get()->menuManager->startLevelButton->gameObject())); }
};

TEST_F(AdCardTest, PlayShowsALabelledCardThatCountsDownAndStartsTheLevelWhenItEnds) {
  TapPlay();
  AdCard* card = Card();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->title->text, "Advertisement");
  EXPECT_EQ(card->countdownLabel->text, "2");  // 1.5 s left, rounded up
  EXPECT_FALSE(LevelSession::Started());
  Step(45);  // 0.75 s more
  ASSERT_TRUE(Card());
  EXPECT_EQ(Card()->countdownLabel->text, "1");
  Step(45);
  EXPECT_FALSE(Card());
  EXPECT_TRUE(LevelSession::Started());
}

TEST_F(AdCardTest, ThePlayersFingerOnCloseEndsTheAdAtOnce) {
  TapPlay();
  ASSERT_TRUE(Card());
  Tap(CentreOf(Card()->closeButton->gameObject()));
  Step();
  EXPECT_FALSE(Card());
  EXPECT_TRUE(LevelSession::Started());
  EXPECT_FALSE(ServicesKit::instance()->isShowingAd());
}

TEST_F(AdCardTest, ARewardedVideoClosedEarlyEarnsNothingAndOneWatchedToTheEndDoes) {
  std::vector<bool> earned;
  ServicesKit::instance()->ShowRewardedVideo([&](bool e) { earned.push_back(e); });
  ASSERT_TRUE(Card());
  EXPECT_EQ(Card()->title->text, "Rewarded video");
  Tap(CentreOf(Card()->closeButton->gameObject()));
  ServicesKit::instance()->ShowRewardedVideo([&](bool e) { earned.push_back(e); });
  Step(95);
  EXPECT_FALSE(Card());
  EXPECT_EQ(earned, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace wisp::testing
