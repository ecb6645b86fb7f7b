// The first level's hints in the shipped game: shown when the level starts, ended by their timer,
// recorded under their key and not shown again after a restart.
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/game.h"
#include "tutorials/tutorial_controller.h"
#include "tutorials/tutorial_hud_manager.h"

namespace wisp {
namespace {

class LevelHintsTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
  }
  void StartTheLevel() {
    ASSERT_TRUE(UI::PressButton("startLevelButton"));
    Step();
  }
  // Logged compares whole lines, so this has to match the log line exactly, prefix included.
  static constexpr const char* kTapHint = "tutorial: Tap anywhere to possess the ball";
};

TEST_F(LevelHintsTest, AHintIsShownWhenTheLevelStartsEndsByItselfAndNotAgainAfterARestart) {
  Launch();
  Step();
  StartTheLevel();
  EXPECT_TRUE(Logged(kTapHint));
  // The key is "Tuto_", then "Tap anywhe", the first ten characters of the text, then "Level_001".
  EXPECT_EQ(Prefs::GetInt("Tuto_Tap anywheLevel_001"), 1);
  TutorialHUDManager* hud = TutorialHUDManager::current();
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->tutorialText->gameObject().activeSelf());
  EXPECT_TRUE(hud->joystickTutorial->activeSelf());
  // 125 frames are about 2.08 s, just over the hint's two seconds.
  Step(125);  // its two seconds are over
  EXPECT_FALSE(hud->tutorialText->gameObject().activeSelf());
  EXPECT_FALSE(hud->isDisplayingTuto);

  // Relaunch empties the captured log but keeps the data folder. A hint line found below could
  // only come from the second run, and the record has to survive on disk.
  Relaunch();
  Step();
  StartTheLevel();
  Step(10);
  EXPECT_FALSE(Logged(kTapHint));
}

TEST_F(LevelHintsTest, TheKeyIsTheFirstTenCharactersAndTheLevelObjectsName) {
  Launch();
  Object& o = Object::Create("hint");
  o.SetActive(false);
  auto& hint = o.AddComponent<TutorialController>();
  struct Case {
    const char* text;
    const char* key;
  };
  // The first two texts differ only after the tenth character, so they share one key. A shorter
  // text is used whole, and an empty one adds nothing between prefix and level name.
  for (const Case c : {Case{"Tap anywhere to possess", "Tuto_Tap anywheLevel_001"}, Case{"Tap anywhere else", "Tuto_Tap anywheLevel_001"},
                       Case{"Jump!", "Tuto_Jump!Level_001"}, Case{"", "Tuto_Level_001"}}) {
    hint.displayText = c.text;
    EXPECT_EQ(hint.ShownKey(), c.key) << c.text;
  }
}

TEST_F(LevelHintsTest, AnEmptyHintStillRunsItsEndingAndItsEventsWithoutText) {
  Launch();
  Step();
  Object& o = Object::Create("hint");
  o.SetActive(false);
  auto& hint = o.AddComponent<TutorialController>();
  // With both flags off, neither an earlier record nor the level's start plays a part, and the
  // Display call below is what shows the hint.
  hint.showOnlyOnce = false;
  hint.startWithLevel = false;
  hint.disableAfterSeconds = 0.5f;
  int shown = 0, over = 0;
  hint.onTutorialShown.AddListener([&] { ++shown; });
  hint.onTutorialOver.AddListener([&] { ++over; });
  o.SetActive(true);
  hint.Display();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(TutorialHUDManager::current()->isDisplayingTuto);
  // Half a second is 30 frames, so 35 take the hint past its end.
  Step(35);
  EXPECT_EQ(over, 1);
}

}  // namespace
}  // namespace wisp
