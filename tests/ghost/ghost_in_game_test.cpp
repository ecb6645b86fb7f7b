#include <gtest/gtest.h>

#include <fstream>

#include "core/level_session.h"
#include "core/main_menu_manager.h"
#include "economy/currency_manager.h"
#include "ghost/ghost_character.h"
#include "ghost/joystick_broadcast.h"
#include "ghost/player_spawner.h"
#include "ghost/possessable.h"
#include "ghost/skin_controller.h"
#include "platform/anim/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input_feed.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/game.h"

namespace wisp::testing {
namespace {

// The shipped game scene and levels.
class GhostInGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
    Launch();
    Step(2);  // the scene's components start
    ghost = GameManager::get()->currentMainCharacter.As<GhostCharacter>().get();
    ASSERT_TRUE(ghost);
  }
  void RelaunchOn(const std::string& level) {
    options.level = level;
    Relaunch();
    Step(2);
    ghost = GameManager::get()->currentMainCharacter.As<GhostCharacter>().get();
    ASSERT_TRUE(ghost);
  }
  static Vec2 PlayButtonCentre() {
    return GameManager::get()->menuManager->startLevelButton->GetComponent<RectTransform>()->screenPosition();
  }
  // A finger, or the mouse standing in for one, comes down and goes up at `at`.
  void Click(Vec2 at, bool mouse) {
    if (mouse) InputFeed::MouseDown(0, at.x, at.y);
    else InputFeed::TouchBegin(0, at.x, at.y);
    Step();
    if (mouse) InputFeed::MouseUp(0, at.x, at.y);
    else InputFeed::TouchEnd(0, at.x, at.y);
    Step();
  }
  void Touch(void (*feed)(int, float, float), Vec2 at) {
    feed(0, at.x, at.y);
    Step();
  }
  GhostCharacter* ghost = nullptr;
};

TEST_F(GhostInGameTest, TheGhostWearsTheCurrentSkinAndAppearsAtTheSpawnPointWhenTheLevelStarts) {
  ASSERT_TRUE(ghost->skinController);
  EXPECT_EQ(ghost->skinController->gameObject().name(), "Skin classic");
  EXPECT_TRUE(ghost->animator);
  PlayerSpawner* spawner = SceneManager::Get().FindObjectOfType<PlayerSpawner>();
  ASSERT_TRUE(spawner);

  GameManager::get()->StartLevel();
  Step(30);
  const Vec3 at = ghost->transform().position();
  const Vec3 spawn = spawner->transform().position();
  EXPECT_NEAR(at.x, spawn.x, 0.02f);
  EXPECT_NEAR(at.z, spawn.z, 0.02f);
  EXPECT_NEAR(at.y, 0, 0.05f);  // standing on the level's ground
  EXPECT_NEAR(ghost->transform().localScale().x, 1, 1e-4f);
}

TEST_F(GhostInGameTest, TheJoystickWalksTheGhostAndTheCloseCameraFollowsIt) {
  GameManager::get()->StartLevel();
  Step(30);
  int heard = 0;
  onJoystickMove().AddListener([&](Vec2) { ++heard; });
  const Vec3 before = ghost->transform().position();
  Touch(&InputFeed::TouchBegin, {540, 600});
  Touch(&InputFeed::TouchMove, {540, 700});
  Step(30);
  EXPECT_GT(ghost->transform().position().z, before.z + 1);
  EXPECT_NEAR(ghost->transform().position().x, before.x, 0.05f);
  EXPECT_GT(heard, 0);
  Touch(&InputFeed::TouchEnd, {540, 700});

  bool followed = false;
  for (VirtualCamera* cam : SceneManager::Get().FindObjectsOfType<VirtualCamera>())
    if (cam->follow.get() == &ghost->gameObject()) followed = cam->lookAt.get() == &ghost->gameObject();
  EXPECT_TRUE(followed);
}

// Releasing PLAY is the button's release, not the tap that possesses the ball beside the spawn
// point; a tap on the joystick afterwards is.
TEST_F(GhostInGameTest, ReleasingPlayStartsTheLevelWithoutPossessingAndTheNextTapPossesses) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "finger");
    RelaunchOn("Levels/Level_001");
    Click(PlayButtonCentre(), mouse);
    ASSERT_TRUE(LevelSession::Started());
    Step(20);
    EXPECT_FALSE(ghost->isPossessing);
    ASSERT_TRUE(ghost->closestTargetToPossess) << "the ball is within reach of the spawn point";
    Click({540, 700}, mouse);
    EXPECT_TRUE(ghost->isPossessing);
  }
}

// Before PLAY the ghost waits hidden at the spawn point: levels whose coins lie about the scene's
// origin give nothing for standing on the menu.
TEST_F(GhostInGameTest, OnTheMenuTheGhostWaitsHiddenAtTheSpawnPointAndPicksUpNothing) {
  for (const char* level : {"Levels/Level_005", "Levels/Level_006", "Levels/Level_008"}) {
    SCOPED_TRACE(level);
    RelaunchOn(level);
    Step(120);
    EXPECT_EQ(CurrencyManager::currentMoney(), 0);
    EXPECT_FALSE(ghost->gameObject().activeInHierarchy());
    PlayerSpawner* spawner = SceneManager::Get().FindObjectOfType<PlayerSpawner>();
    ASSERT_TRUE(spawner);
    EXPECT_NEAR(ghost->transform().position().x, spawner->transform().position().x, 1e-4f);
    EXPECT_NEAR(ghost->transform().position().z, spawner->transform().position().z, 1e-4f);
    Click(PlayButtonCentre(), false);
    EXPECT_TRUE(ghost->gameObject().activeInHierarchy());
  }
}

// The player wore a skin that a later version took out of the catalogue.
TEST_F(GhostInGameTest, ASavedSkinThatLeftTheCatalogueStillLeavesTheGhostDressed) {
  std::ofstream(dataDir / "iData.json")
      << R"({"skinsData":[{"itemID":"classic","isUnlocked":true,"isCurrent":false},)"
         R"({"itemID":"retired","isUnlocked":true,"isCurrent":true}],"accesoriesData":[]})";
  RelaunchOn("Levels/Level_001");
  ASSERT_TRUE(ghost->skinController);
  EXPECT_EQ(ghost->skinController->gameObject().name(), "Skin classic");
  EXPECT_TRUE(LoggedContaining("no current skin; wearing \"classic\""));
}

}  // namespace
}  // namespace wisp::testing
