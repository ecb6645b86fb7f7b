// The ghost never walks off a shipped level's ground: brought near each edge and walked straight
// at it with the joystick, it stops at the edge instead of falling into the void, where the
// camera would follow it into the sky.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "ghost/ghost_character.h"
#include "platform/input/input_feed.h"
#include "support/game.h"

namespace wisp::testing {
namespace {

// The shipped levels' ground: 24 × 34 with its middle at (0, 0, 4).
constexpr float kHalfWidth = 12, kNear = -13, kFar = 21;

struct Edge {
  const char* name;
  Vec3 start;  // a unit inside the edge
  Vec2 push;   // the finger's move from where it came down, in screen pixels
};

class LevelEdgeTest : public GameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
    options.level = std::string("Levels/") + GetParam();
    Launch();
    Step(2);
    GameManager::get()->StartLevel();
    Step(30);
    ghost = GameManager::get()->currentMainCharacter.As<GhostCharacter>().get();
    ASSERT_TRUE(ghost);
  }
  GhostCharacter* ghost = nullptr;
};

TEST_P(LevelEdgeTest, TheGhostStopsAtEveryEdgeOfTheGround) {
  const Edge edges[] = {
      {"east", {kHalfWidth - 1, 0, 4}, {200, 0}},
      {"west", {-kHalfWidth + 1, 0, 4}, {-200, 0}},
      {"far", {0, 0, kFar - 1}, {0, 200}},
      {"near", {0, 0, kNear + 1}, {0, -200}},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.name);
    ghost->transform().SetPosition(e.start + Vec3(0, 0.05f, 0));
    Step(5);
    InputFeed::TouchBegin(0, 540, 700);
    Step();
    InputFeed::TouchMove(0, 540 + e.push.x, 700 + e.push.y);
    Step(150);  // two and a half seconds of full stick: far past the edge on open ground
    const Vec3 at = ghost->transform().position();
    InputFeed::TouchEnd(0, 540 + e.push.x, 700 + e.push.y);
    Step(5);
    EXPECT_GT(at.y, -0.2f) << GetParam() << ": the ghost fell off the " << e.name << " edge";
    EXPECT_LE(std::abs(at.x), kHalfWidth) << GetParam();
    EXPECT_TRUE(at.z >= kNear && at.z <= kFar) << GetParam() << ": z " << at.z;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelEdgeTest,
                         ::testing::Values("Level_001", "Level_002", "Level_003", "Level_004", "Level_005",
                                           "Level_006", "Level_007", "Level_008", "Level_009", "Level_010",
                                           "Level_011", "Level_012", "Level_013", "Level_014"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace wisp::testing
