/*
 * Steps a small physics world and compares where bodies end up with where hinge, fixed and
 * configurable joints should hold them. The hinge cases share one pendulum, built anew for each
 * case, whose angle is read two ways: from the joint and from the bob's position. The other cases
 * build their own bodies, and those that loop over values reset the world at the start of each
 * pass so that nothing from the last one still acts.
 */
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using JointTest = PhysicsTest;

// A 1 kg bob 1 m along +x from a hinge at the origin that turns about +z.
class PendulumTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    bob = &Ball("Bob", {1, 0, 0}, 0.2f);
    body = &bob->AddComponent<Rigidbody>();
    body->SetAngularDrag(0);
    hinge = &bob->AddComponent<HingeJoint>();
    // Given in the bob's own space: (1, 0, 0) + (-1, 0, 0) puts the pivot at the world origin.
    hinge->anchor = {-1, 0, 0};
    hinge->axis = {0, 0, 1};
  }
  // The bob's angle about +z from +x, degrees.
  float BobAngle() const {
    const Vec3 p = bob->transform().position();
    return std::atan2(p.y, p.x) * 180.0f / glm::pi<float>();
  }
  Object* bob = nullptr;
  Rigidbody* body = nullptr;
  HingeJoint* hinge = nullptr;
};

TEST_F(PendulumTest, SwingsAboutItsAxisAtItsLength) {
  float lowest = 0;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    const Vec3 p = bob->transform().position();
    EXPECT_NEAR(glm::length(p), 1, 0.02f) << "step " << i;
    EXPECT_NEAR(p.z, 0, 1e-3) << "step " << i;
    lowest = std::min(lowest, p.y);
  }
  EXPECT_LT(lowest, -0.9f);  // it swung down through the bottom
  // The two angles may lie on either side of the ±180 seam: −179.5 against 179.5 differs by −359,
  // which the remainder folds to 1.
  EXPECT_NEAR(std::remainder(hinge->angle() - BobAngle(), 360.0f), 0, 2);
  EXPECT_EQ(hinge->connectedAnchor, Vec3(0));  // worked out from the anchor: the world origin
}

TEST_F(PendulumTest, TheAngleIsTheTurnAboutTheAxis) {
  Steps(10);
  EXPECT_LT(hinge->angle(), -5);  // turning +x towards −y about +z reads negative
  EXPECT_NEAR(hinge->angle(), BobAngle(), 1);
}

TEST_F(PendulumTest, LimitsHold) {
  hinge->useLimits = true;
  hinge->limits = {-30, 10};
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // Checked after each step, not only at rest, with 3° allowed for overshoot past the limit.
    EXPECT_GT(BobAngle(), -33) << "step " << i;
  }
  EXPECT_NEAR(hinge->angle(), -30, 3);
}

TEST_F(PendulumTest, AMotorDrivesTheHinge) {
  body->SetUseGravity(false);
  hinge->useMotor = true;
  hinge->motor = {90, 100};  // 90°/s
  // 50 steps of 0.02 s make one second, so 90°/s gives 90°; gravity is off so that it can't change
  // the turn.
  Steps(50);
  EXPECT_NEAR(BobAngle(), 90, 4);
  EXPECT_NEAR(hinge->angle(), 90, 4);
}

TEST_F(PendulumTest, ASpringPullsTowardsItsTarget) {
  body->SetUseGravity(false);
  hinge->useSpring = true;
  hinge->spring = {50, 5, 45};
  // Five seconds let the swing settle at 45, the last of the spring's three values.
  Steps(250);
  EXPECT_NEAR(BobAngle(), 45, 3);
}

TEST_F(JointTest, AHingeHoldsADoorToItsFrame) {
  Object& frame = Box("Frame", {0, 0, 0}, {0.1f, 2, 0.1f});
  Rigidbody& frameBody = Kinematic(frame);
  Object& door = Box("Door", {0.6f, 0, 0}, {1, 2, 0.05f});
  Rigidbody& doorBody = door.AddComponent<Rigidbody>();
  doorBody.SetUseGravity(false);
  auto& hinge = door.AddComponent<HingeJoint>();
  hinge.connectedBody = &frameBody;
  // The door's centre starts 0.6 m from the frame's, so this puts the hinge line through the
  // frame's centre.
  hinge.anchor = {-0.6f, 0, 0};
  hinge.axis = {0, 1, 0};
  doorBody.AddForce({0, 0, 1}, ForceMode::Impulse);  // push the door's edge open
  Steps(20);
  const Vec3 p = door.transform().position();
  EXPECT_NEAR(glm::length(Vec3(p.x, 0, p.z)), 0.6f, 0.02f);
  EXPECT_NEAR(p.y, 0, 1e-3);
  EXPECT_GT(p.z, 0.05f);
  // The frame moves and takes the door along.
  for (int i = 1; i <= 20; ++i) {
    frameBody.MovePosition({0, 0.05f * static_cast<float>(i), 0});
    Steps(1);
  }
  EXPECT_NEAR(door.transform().position().y, 1, 0.05f);
}

TEST_F(JointTest, AFixedJointBreaksOverItsBreakForce) {
  for (float breakForce : {5.0f, 20.0f}) {
    SCOPED_TRACE(breakForce);
    ResetWorld();
    Object& box = Box("Box", {0, 3, 0});
    box.AddComponent<Rigidbody>();  // 1 kg: about 9.81 N on the joint
    auto& joint = box.AddComponent<FixedJoint>();
    joint.breakForce = breakForce;
    auto& log = box.AddComponent<PhysicsRecorder>();
    // Tells whether the joint still exists. After a break `joint` refers to a destroyed component,
    // so only the branch where it holds reads it.
    Ref<FixedJoint> ref(&joint);
    Steps(30);
    if (breakForce < 9.81f) {
      ASSERT_EQ(log.jointBreaks.size(), 1u);
      EXPECT_GT(log.jointBreaks[0], breakForce);
      EXPECT_FALSE(ref);  // destroyed after the report
      EXPECT_LT(box.transform().position().y, 2);
    } else {
      EXPECT_TRUE(log.jointBreaks.empty());
      EXPECT_TRUE(ref);
      EXPECT_NEAR(box.transform().position().y, 3, 0.01f);
      EXPECT_NEAR(joint.currentForce().y, 9.81f, 0.5f);
    }
  }
}

TEST_F(JointTest, BreakTorqueIsTheTurnAloneNotTheLever) {
  for (float breakTorque : {5.0f, 20.0f}) {
    SCOPED_TRACE(breakTorque);
    ResetWorld();
    // A 1 kg box held 1 m out from a fixed point: 9.81 N·m about the point.
    Object& box = Box("Box", {1, 3, 0});
    box.AddComponent<Rigidbody>();
    auto& joint = box.AddComponent<FixedJoint>();
    joint.anchor = {-1, 0, 0};
    joint.breakTorque = breakTorque;
    auto& log = box.AddComponent<PhysicsRecorder>();
    Steps(30);
    // Only the torque limit is set, so the 5 pass breaks under the 9.81 N·m and the 20 pass holds.
    EXPECT_EQ(log.jointBreaks.size(), breakTorque < 9.81f ? 1u : 0u);
  }
}

TEST_F(JointTest, DestroyingEitherSideRemovesTheJoint) {
  for (bool destroyHolder : {true, false}) {
    SCOPED_TRACE(destroyHolder ? "holder destroyed" : "joint destroyed");
    ResetWorld();
    Object& holder = Box("Holder", {0, 3, 0});
    Rigidbody& holderBody = Kinematic(holder);
    Object& box = Box("Box", {0, 1.5f, 0});
    box.AddComponent<Rigidbody>();
    auto& joint = box.AddComponent<FixedJoint>();
    joint.connectedBody = &holderBody;
    Steps(20);
    // Shows that the joint carried the box; without this the later fall would prove nothing about
    // the removal.
    EXPECT_NEAR(box.transform().position().y, 1.5f, 0.01f);
    if (destroyHolder) Destroy(holder);
    else Destroy(joint);
    Steps(20);
    EXPECT_LT(box.transform().position().y, 1);  // falling free
  }
}

TEST_F(JointTest, ResettingTheConnectedAnchorPullsTheBodyToIt) {
  Object& post = Box("Post", {0, 0, 0});
  Rigidbody& postBody = Kinematic(post);
  Object& ball = Ball("Ball", {2, 0, 0});
  Rigidbody& rb = ball.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  auto& joint = ball.AddComponent<ConfigurableJoint>();
  joint.connectedBody = &postBody;
  joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
  Steps(5);
  EXPECT_NEAR(ball.transform().position().x, 2, 0.01f);
  // Turned off before the anchor is written, so that the written value stands. Until now the
  // anchor came from the ball's starting place, which kept it at x = 2.
  joint.autoConfigureConnectedAnchor = false;
  joint.connectedAnchor = Vec3(0);  // the post's origin
  Steps(100);
  EXPECT_NEAR(glm::length(ball.transform().position()), 0, 0.05f);
}

TEST_F(JointTest, AConfigurableJointSlidesOnlyAlongItsFreeAxis) {
  Object& ball = Ball("Ball", {0, 0, 0});
  Rigidbody& rb = ball.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  auto& joint = ball.AddComponent<ConfigurableJoint>();
  joint.axis = {0, 0, 1};
  joint.xMotion = ConfigurableJointMotion::Limited;  // along the axis: world z
  joint.linearLimit.limit = 0.5f;
  joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
  rb.AddForce({1, 1, 1}, ForceMode::VelocityChange);
  // One second at 1 m/s would take the ball 1 m along z, so ending at 0.5 shows that the limit
  // stopped it.
  Steps(50);
  const Vec3 p = ball.transform().position();
  EXPECT_NEAR(p.x, 0, 0.01f);
  EXPECT_NEAR(p.y, 0, 0.01f);
  EXPECT_NEAR(p.z, 0.5f, 0.03f);
}

}  // namespace
}  // namespace wisp::testing
