#include <gtest/gtest.h>

#include "ghost/ghost_character.h"
#include "ghost/joystick_broadcast.h"
#include "ghost/player_spawner.h"
#include "ghost/skin_controller.h"
#include "platform/anim/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input_feed.h"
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

}  // namespace
}  // namespace wisp::testing
