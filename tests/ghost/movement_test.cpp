/*
 * Checks the ghost's walking from stick input to body motion. GetInput turns the stick into
 * desiredMovement, and the physics steps that follow move and turn the body and set the animator's
 * IsRunning flag, so most tests give input first, then step, then measure. The ghost floats, which
 * leaves the walk as the thing that moves it and makes exact position checks possible. The last
 * test sends touches through a joystick wired up in scene data instead of calling GetInput itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ghost_fixture.h"
#include "platform/math/rotation.h"

namespace wisp::testing {
namespace {

class MovementTest : public GhostTest {
 protected:
  void SetUp() override {
    GhostTest::SetUp();
    MakeFloatingGhost();
    walk = ghost->movement.get();
  }
  Vec3 Position() const { return ghost->transform().position(); }
  // Degrees from world forward about the up axis; a turn to the right, towards +x, counts as
  // positive.
  float Yaw() const { return SignedAngle(kForward, ghost->transform().forward(), kUp); }

  CharacterPlayerMovement* walk = nullptr;
};

struct ThresholdCase {
  const char* name;
  Vec2 stick;
  bool running;
  // Has a higher threshold than running: a stick at 0.12 runs and shifts the body while isMoving
  // stays false.
  bool moving;
};

class WalkingThresholdTest : public MovementTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The lengths are compared in double precision: the second case is a stick amount whose length,
// worked out in doubles, is exactly 0.1.
INSTANTIATE_TEST_SUITE_P(
    Lengths, WalkingThresholdTest,
    ::testing::Values(ThresholdCase{"Zero", {0, 0}, false, false},
                      ThresholdCase{"ExactlyOneTenth", {0x1.024ad6p-7f, 0x1.985356p-4f}, false, false},
                      ThresholdCase{"JustOverOneTenth", {0.12f, 0}, true, false},
                      ThresholdCase{"ExactlyFifteenHundredths", {0, 0.15f}, true, true},
                      ThresholdCase{"Half", {0.3f, 0.4f}, true, true},
                      ThresholdCase{"Full", {0, -1}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WalkingThresholdTest, RunningMovingAndWalkingFollowTheInputLength) {
  const ThresholdCase& c = GetParam();
  // Guards the test data: the case named for one tenth must have a length of exactly 0.1 in
  // doubles, and no other case may. A rounded literal would otherwise move that case off the
  // boundary unnoticed.
  ASSERT_EQ(std::sqrt(double(c.stick.x) * c.stick.x + double(c.stick.y) * c.stick.y) == 0.1,
            std::string(c.name) == "ExactlyOneTenth");
  walk->GetInput(c.stick);
  Steps(5);
  EXPECT_EQ(SkinAnimator().GetBool("IsRunning"), c.running);
  // isMoving compares with 0.15 in doubles too, and 0.15f lies just above 0.15.
  EXPECT_EQ(walk->isMoving, c.moving);
  const float moved = glm::length(Position());
  if (c.running) {
    EXPECT_GT(moved, 0.01f);
  } else {
    EXPECT_EQ(moved, 0);
  }
}

TEST_F(MovementTest, TheStickMapsToTheGroundPlaneAndUpIsWorldForward) {
  walk->GetInput({0, 1});
  EXPECT_EQ(walk->desiredMovement, Vec3(0, 0, 1));
  Steps(10);
  EXPECT_GT(Position().z, 0.5f);
  EXPECT_NEAR(Position().x, 0, 1e-4f);
  EXPECT_NEAR(Position().y, 0, 1e-4f);
}

TEST_F(MovementTest, TheTargetIsAnOffsetAheadSoSpeedGrowsWithInputAndCharacterSpeed) {
  // Once the damping has settled, each step covers the same share of the offset ahead.
  struct Case {
    float stick, characterSpeed;
  };
  // Distance of one settled step divided by stick times characterSpeed. The first case sets it and
  // the others must match: their offsets are 0.4, 0.2 and 0.4, so the raw steps differ while the
  // quotient stays the same.
  float perUnitOffset = 0;
  for (const Case c : {Case{1, 0.4f}, Case{0.5f, 0.4f}, Case{0.5f, 0.8f}}) {
    walk->characterSpeed = c.characterSpeed;
    // Drops the speed left over from the case before, so that each case settles from the same
    // start.
    walk->currentVelocity = Vec3(0);
    walk->GetInput({c.stick, 0});
    Steps(40);
    const float before = Position().x;
    Steps(1);
    const float step = (Position().x - before) / (c.stick * c.characterSpeed);
    if (perUnitOffset == 0) perUnitOffset = step;
    EXPECT_NEAR(step, perUnitOffset, 1e-3f) << c.stick << " " << c.characterSpeed;
  }
  // Without this, a body that stood still in all three cases would pass with quotients of zero.
  EXPECT_GT(perUnitOffset, 0.1f);
}

TEST_F(MovementTest, TheBodyTurnsAtMostRotationSpeedPerStep) {
  walk->GetInput({1, 0});  // towards +x: a quarter turn to the right
  Steps(1);
  EXPECT_NEAR(Yaw(), 10, 0.05f);
  Steps(4);
  EXPECT_NEAR(Yaw(), 50, 0.05f);
  // Fifteen steps at 10 degrees would allow 150, but the turn ends at the 90 the stick asks for.
  Steps(10);
  EXPECT_NEAR(Yaw(), 90, 0.05f);
}

TEST_F(MovementTest, DisablingClearsTheInputAndIgnoresNewInputUntilEnabled) {
  walk->GetInput({0, 1});
  Steps(3);
  ASSERT_TRUE(SkinAnimator().GetBool("IsRunning"));
  walk->DisableMovement(true);
  EXPECT_EQ(walk->desiredMovement, Vec3(0));
  walk->GetInput({1, 0});
  EXPECT_EQ(walk->desiredMovement, Vec3(0));
  const Vec3 stoppedAt = Position();
  Steps(5);
  EXPECT_NEAR(glm::distance(Position(), stoppedAt), 0, 1e-3f);
  EXPECT_TRUE(SkinAnimator().GetBool("IsRunning"));  // nothing sets it while movement is off

  walk->DisableMovement(false);
  Steps(2);
  EXPECT_FALSE(SkinAnimator().GetBool("IsRunning"));  // no input since: the stick must report again
  walk->GetInput({1, 0});
  EXPECT_EQ(walk->desiredMovement, Vec3(1, 0, 0));
}

TEST_F(MovementTest, TheJoystickDrivesTheWalkThroughItsAuthoredCall) {
  // The game scene wires the joystick's onMove to CharacterPlayerMovement.GetInput.
  const char* hud = R"({
    "name": "HUD", "components": [{"type": "Canvas"}],
    "children": [{"name": "Stick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Joystick", "radius": 100,
       "onMove": [{"target": {"ref": "walker"}, "component": "CharacterPlayerMovement", "method": "GetInput"}]}]},
      {"id": "walker", "name": "Walker", "components": [{"type": "Rigidbody", "useGravity": false},
                                                       {"type": "CharacterPlayerMovement"}]}]
  })";
  auto prefab = MakePrefab("Test/Hud", hud);
  Object* root = Instantiate(*prefab);
  auto* walker = root->transform().Find("Walker")->gameObject().GetComponent<CharacterPlayerMovement>();
  Down({500, 500});
  Drag({500, 600});
  // A drag of 100 pixels up equals the stick's radius, so GetInput gets a full (0, 1), which
  // becomes +z on the ground.
  EXPECT_EQ(walker->desiredMovement, Vec3(0, 0, 1));
  Up({500, 600});
  EXPECT_EQ(walker->desiredMovement, Vec3(0));
}

}  // namespace
}  // namespace wisp::testing
