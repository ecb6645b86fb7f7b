#include <gtest/gtest.h>

#include "ghost_fixture.h"

namespace wisp::testing {
namespace {

// The ghost stands at the origin facing +z on the ground; its sensor reaches 0.45 ahead.
class JumpSensorTest : public GhostTest {
 protected:
  void SetUp() override {
    GhostTest::SetUp();
    Floor();
    MakeGhost();
    Steps(2);
    sensor = ghost->jumpSensor.get();
    body = ghost->GetBody();
  }
  // A 0.6 box on the ground whose near face is 0.4 ahead: inside the sensor, clear of the body.
  Object& CrateAhead(const std::string& name = "Crate", bool jumpable = true) {
    return Crate(name, {0, 0.3f, 0.7f}, Vec3(0.6f), jumpable);
  }
  // Steps until the running hop ends; the ghost's position at its landing step.
  Vec3 LandingPoint() {
    for (int i = 0; i < 40 && sensor->isJumping; ++i) Steps(1);
    return ghost->transform().position();
  }
  void Retouch(Object& obstacle) {
    obstacle.GetComponent<Collider>()->SetEnabled(false);
    Steps(1);
    obstacle.GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
  }

  JumpSensor* sensor = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(JumpSensorTest, HopsOntoAJumpableObstacleThreeQuartersAheadAndAQuarterAboveItsTop) {
  CrateAhead();
  Steps(1);
  ASSERT_TRUE(sensor->isJumping);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(ghost->movement->canMove);
  EXPECT_TRUE(SkinAnimator().IsTriggerSet("Jump"));

  int steps = 1;
  for (; steps < 40 && sensor->isJumping; ++steps) Steps(1);
  EXPECT_NEAR(steps * kStep, JumpSensor::kHopDuration, 0.021f);
  const Vec3 landed = ghost->transform().position();
  EXPECT_NEAR(landed.x, 0, 1e-3f);
  EXPECT_NEAR(landed.y, 0.6f + 0.25f, 1e-3f);
  EXPECT_NEAR(landed.z, 0.75f, 1e-3f);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(ghost->movement->canMove);
  Seconds(0.5f);
  EXPECT_NEAR(ghost->transform().position().y, 0.6f, 0.02f);  // it settles on the crate's top
}

TEST_F(JumpSensorTest, AWallInTheWayShortensTheHopToAQuarterBeforeIt) {
  // A wall above the crate whose face is 0.5 ahead at the hop's height.
  Crate("Wall", {0, 1.0f, 0.55f}, {2, 0.4f, 0.1f}, false);
  CrateAhead();
  Steps(1);
  ASSERT_TRUE(sensor->isJumping);
  const Vec3 landed = LandingPoint();
  EXPECT_NEAR(landed.z, 0.5f - 0.25f, 1e-3f);
  EXPECT_NEAR(landed.y, 0.85f, 1e-3f);
}

struct NoHopCase {
  const char* name;
  bool jumpable;
  bool possessing;
};

class NoHopTest : public JumpSensorTest, public ::testing::WithParamInterface<NoHopCase> {};

INSTANTIATE_TEST_SUITE_P(Rules, NoHopTest,
                         ::testing::Values(NoHopCase{"UntaggedObstacle", false, false},
                                           NoHopCase{"WhilePossessing", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(NoHopTest, NothingHappens) {
  ghost->isPossessing = GetParam().possessing;
  CrateAhead("Crate", GetParam().jumpable);
  Steps(3);
  EXPECT_FALSE(sensor->isJumping);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(SkinAnimator().IsTriggerSet("Jump"));
  EXPECT_FALSE(sensor->lastCollider);
}

TEST_F(JumpSensorTest, ASecondObstacleEnteringDuringAHopIsIgnored) {
  Object& first = CrateAhead();
  Steps(3);
  ASSERT_TRUE(sensor->isJumping);
  // A taller box reaching into the sensor where it is now, mid-hop.
  const Vec3 at = sensor->transform().position();
  Crate("Tall", at + Vec3(0.55f, 0, 0), {0.6f, 2, 0.6f});
  Steps(1);
  EXPECT_EQ(sensor->lastCollider.get(), first.GetComponent<Collider>());
  const Vec3 landed = LandingPoint();
  EXPECT_NEAR(landed.y, 0.85f, 1e-3f);  // the first crate's hop, unchanged
  EXPECT_NEAR(landed.z, 0.75f, 1e-3f);
}

TEST_F(JumpSensorTest, TheSameObstacleHopsAgainOnlyAfterOneSecond) {
  Object& crate = CrateAhead();
  Steps(1);
  ASSERT_TRUE(sensor->isJumping);
  LandingPoint();
  Seconds(0.1f);
  Retouch(crate);  // about 0.6 s after the hop began
  EXPECT_FALSE(sensor->isJumping);
  Seconds(0.5f);
  Retouch(crate);  // past one second
  EXPECT_TRUE(sensor->isJumping);
}

TEST_F(JumpSensorTest, ADifferentObstacleHopsAsSoonAsTheHopEnds) {
  CrateAhead();
  Steps(1);
  LandingPoint();
  Object& next = Crate("Next", sensor->transform().position() + Vec3(0, 0, 0.6f), Vec3(0.6f));
  Steps(1);
  EXPECT_TRUE(sensor->isJumping);
  EXPECT_EQ(sensor->lastCollider.get(), next.GetComponent<Collider>());
}

TEST_F(JumpSensorTest, StopJumpEndsTheHopWithoutItsLanding) {
  CrateAhead();
  Steps(3);
  ASSERT_TRUE(sensor->isJumping);
  sensor->StopJump();
  const Vec3 stoppedAt = ghost->transform().position();
  EXPECT_FALSE(sensor->isJumping);
  Seconds(0.6f);
  EXPECT_EQ(ghost->transform().position(), stoppedAt);  // the hop tween is gone
  EXPECT_TRUE(body->isKinematic());                       // the caller takes over body and movement
  EXPECT_FALSE(ghost->movement->canMove);
}

}  // namespace
}  // namespace wisp::testing
