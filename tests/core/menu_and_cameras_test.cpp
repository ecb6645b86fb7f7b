/*
 * Runs the shipped scene to check the menu buttons, camera switching, time scale helpers,
 * developer label, restart button and level label. Tests set the options, launch, and step frames
 * so that presses, touches and scene reloads take effect before anything is checked. Objects taken
 * from the scene are good only until the next reload, after which they are fetched again through
 * GameManager.
 */
#include <fstream>

#include "core/camera_manager.h"
#include "core/debug_tools.h"
#include "core/hud_manager.h"
#include "core/level_session.h"
#include "core/main_menu_manager.h"
#include "core/time_helpers.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input_feed.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "services/offline_services_kit.h"
#include "support/game.h"

namespace wisp {
namespace {

// The shipped game scene, started headless.
class MenuTest : public testing::GameTest {
 protected:
  // The clear comes after the base SetUp so that no content root set there remains.
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
  }
  MainMenuManager& menu() { return *GameManager::get()->menuManager; }
  // A null reference counts as not shown, so a false result can also mean that the scene has no
  // such button. The hierarchy check also covers a button hidden by an inactive parent.
  bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeInHierarchy(); }
};

struct MenuCase {
  int levelIndex;
  bool achievements, skins, house;
};

class MenuButtonsTest : public MenuTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButtonsTest, ButtonsAppearAsThePlayerProgresses) {
  const MenuCase c = GetParam();
  options.setPrefs = {{"CurrentLevelIndex", std::to_string(c.levelIndex)}};
  Launch();
  Step();
  EXPECT_EQ(menu().levelLabel->text, "Level " + std::to_string(c.levelIndex + 1));
  EXPECT_TRUE(Shown(menu().startLevelButton));
  EXPECT_EQ(Shown(menu().achievButton), c.achievements);
  EXPECT_EQ(Shown(menu().skinsButton), c.skins);
  EXPECT_EQ(Shown(menu().houseButton), c.house);
  EXPECT_FALSE(Shown(menu().exitHouseButton));
}

// The levels sit on both sides of each step: achievements appear from index 1, skins from 2 and
// the house from 8, with 7 showing that the house is not there earlier.
INSTANTIATE_TEST_SUITE_P(Levels, MenuButtonsTest,
                         ::testing::Values(MenuCase{0, false, false, false}, MenuCase{1, true, false, false},
                                           MenuCase{2, true, true, false}, MenuCase{7, true, true, false},
                                           MenuCase{8, true, true, true}));

TEST_F(MenuTest, TheFirstTwoLevelsStartAtOnceLaterOnesAfterAnInterstitial) {
  // Indexes 1 and 2 are the two sides of the limit. The report counts from one, so index 2 gives
  // OnGameStarted_3, and only once the ad has closed.
  for (int index : {1, 2}) {
    options.setPrefs = {{"CurrentLevelIndex", std::to_string(index)}};
    Relaunch();
    Step();
    ASSERT_TRUE(UI::PressButton("startLevelButton"));
    Step();
    const bool started = !LinesStartingWith("OnGameStarted_").empty();
    EXPECT_EQ(started, index < 2) << "index " << index;
    EXPECT_EQ(Logged("ad: interstitial"), index >= 2);
    if (index >= 2) {
      Step(120);  // the simulated ad closes
      EXPECT_TRUE(Logged("OnGameStarted_3"));
    }
    EXPECT_FALSE(Shown(menu().startLevelButton));
  }
}

TEST_F(MenuTest, HousingModeShowsOnlyTheExitButton) {
  Launch();
  GameManager::get()->ReloadInHousingMode();
  // One frame carries out the reload, and the second lets the new menu set up its buttons.
  Step(2);
  EXPECT_FALSE(Shown(menu().startLevelButton));
  EXPECT_FALSE(Shown(menu().achievButton));
  EXPECT_TRUE(Shown(menu().exitHouseButton));
}

// Possession swaps the close camera for the zoomed-out one, and ending it swaps them back. That is
// done before simulateMobile is set, so the last two checks start from the close camera and show
// that the call changes nothing on a phone.
TEST_F(MenuTest, CamerasGoFromTheOverviewToTheCloseCameraAndZoomOutWhilePossessing) {
  Launch();
  Step();
  CameraManager& cams = *GameManager::get()->camManager;
  EXPECT_TRUE(cams.overViewCam[0]->activeSelf());
  EXPECT_FALSE(cams.overViewCam[1]->activeSelf());
  // No level sets its own volume: the mobile close camera is confined to the standard one.
  EXPECT_EQ(cams.closeCamMobile->GetComponent<VirtualCamera>()->confiner.get(), cams.standarConfinner.get());
  GameManager::get()->StartLevel();
  EXPECT_TRUE(cams.closeCam->activeSelf());
  EXPECT_FALSE(cams.overViewCam[0]->activeSelf());
  cams.EnablePossessCam(true);
  EXPECT_FALSE(cams.closeCam->activeSelf());
  EXPECT_TRUE(cams.zoomOutCam->activeSelf());
  cams.EnablePossessCam(false);
  EXPECT_TRUE(cams.closeCam->activeSelf());
  cams.simulateMobile = true;  // on a phone nothing changes
  cams.EnablePossessCam(true);
  EXPECT_TRUE(cams.closeCam->activeSelf());
  EXPECT_FALSE(cams.zoomOutCam->activeSelf());
}

TEST_F(MenuTest, TwelvePressesOnTheDeveloperLabelPostponeInterstitials) {
  Launch();
  DebugTools& tools = Object::Create("Debug").AddComponent<DebugTools>();
  Text& label = Object::Create("Label").AddComponent<Text>();
  label.color = {1, 1, 1, 1};
  tools.label = &label;
  auto* kit = dynamic_cast<OfflineServicesKit*>(ServicesKit::instance());
  ASSERT_NE(kit, nullptr);
  const float before = kit->interstitialWaitLeft();
  // Eleven presses, one short of the limit, must leave both the ad wait and the colour alone. The
  // twelfth resets the counter to 0 and adds about 3000 to the wait.
  for (int i = 0; i < 11; ++i) tools.IncrementCounter();
  Step(3);
  EXPECT_FLOAT_EQ(kit->interstitialWaitLeft(), before);
  EXPECT_EQ(label.color, (Color{1, 1, 1, 1}));
  tools.IncrementCounter();
  EXPECT_EQ(tools.currentClicks, 0);
  EXPECT_GE(kit->interstitialWaitLeft(), before + 2999);
  Step(2);
  EXPECT_LT(label.color.r, 1.0f);  // flashing
  Step(30);
  EXPECT_EQ(label.color, (Color{1, 1, 1, 1}));  // six loops there and back end where they began
}

TEST_F(MenuTest, TimeHelpersBlendAndToggleTheTimeScale) {
  Launch();
  TimeController& blend = Object::Create("Time").AddComponent<TimeController>();
  blend.SetTimeScale(0.5f);
  Step(30);
  EXPECT_GT(Time::timeScale(), 0.5f);
  EXPECT_LT(Time::timeScale(), 1.0f);
  Step(40);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  SlowmoToggler& slowmo = Object::Create("Slowmo").AddComponent<SlowmoToggler>();
  slowmo.Slowmo(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  slowmo.Slowmo(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// A finger on the HUD's restart button during play reloads the level to its menu and postpones
// the next interstitial by ten seconds; on the menu the button is not there.
TEST_F(MenuTest, TheRestartButtonShowsDuringPlayAndRestartsTheLevelPostponingTheNextInterstitial) {
  Launch();
  Step();
  // Belongs to the scene before the restart, so the last check fetches the button again instead of
  // using this pointer.
  Object* restart = GameManager::get()->hudManager->restartButton.get();
  ASSERT_TRUE(restart);
  EXPECT_FALSE(restart->activeInHierarchy());
  ASSERT_TRUE(UI::PressButton("startLevelButton"));
  Step();
  ASSERT_TRUE(restart->activeInHierarchy());
  auto* kit = dynamic_cast<OfflineServicesKit*>(ServicesKit::instance());
  ASSERT_TRUE(kit);
  const float before = kit->interstitialWaitLeft();
  const Vec2 at = restart->GetComponent<RectTransform>()->screenPosition();
  // Touch and release fall in separate frames, as a real tap would. The two frames after the
  // release leave time for the reload and for the new menu.
  InputFeed::TouchBegin(0, at.x, at.y);
  Step();
  InputFeed::TouchEnd(0, at.x, at.y);
  Step(2);
  // Slightly under ten seconds, to leave room for the frames stepped since the earlier value was
  // read.
  EXPECT_GE(kit->interstitialWaitLeft(), before + 9.9f);
  EXPECT_FALSE(LevelSession::Started());
  EXPECT_TRUE(Shown(GameManager::get()->menuManager->startLevelButton));
  EXPECT_FALSE(GameManager::get()->hudManager->restartButton->activeInHierarchy());
}

// The label comes from the level's name with underscores turned into spaces; the folder and the
// .json ending do not show.
TEST_F(MenuTest, ALevelPlayedWithTheLevelOptionShowsItsNameOnTheMenu) {
  options.level = "Levels/Level_006";
  Launch();
  Step();
  EXPECT_EQ(menu().levelLabel->text, "Level 006");
  const std::filesystem::path file = dataDir / "My_First_Level.json";
  // The temporary stream closes at the end of the statement, so the level is complete on disk
  // before Relaunch loads it.
  std::ofstream(file) << R"({"name": "My_First_Level", "components": [{"type": "LevelView"}],
      "children": [{"name": "Player Spawner", "components": [{"type": "PlayerSpawner"}]}]})";
  // The option takes the path of a file as well as the name of a level in the content.
  options.level = file.string();
  Relaunch();
  Step();
  EXPECT_EQ(menu().levelLabel->text, "My First Level");
}

}  // namespace
}  // namespace wisp
