/*
 * These tests drive Rigidbody through small scenes and compare the motion with hand-worked
 * physics. A test builds bodies with the fixture's helpers, queues forces or moves, and then calls
 * Steps, which advances the world by 0.02 s a step. Forces act only inside a step, so a result has
 * to be read after Steps, whereas a velocity that was set reads back at once. Many expected
 * numbers therefore contain 0.02, and 50 steps make one second.
 */
#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using BodyTest = PhysicsTest;

// Shared by the force and torque tests. In the torque tests expectedSpeed is in rad/s, for a
// torque of 1 about y.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // m/s after one step, for 10 N (or its like) on 2 kg
};

// PhysicsTest is already a gtest fixture, so the parameter is mixed in through WithParamInterface.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepChangesVelocityByTheModesRule) {
  Rigidbody& rb = Floating(Ball("Ball", {0, 0, 0}));
  rb.SetMass(2);
  rb.AddForce({10, 0, 0}, GetParam().mode);
  EXPECT_EQ(rb.velocity().x, 0);  // applied in the step, not before
  Steps(1);
  // In Force mode, for example, 10 N / 2 kg * 0.02 s = 0.1 m/s.
  EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4);
  Steps(1);  // nothing carries over to the next step
  EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4);
  // Two steps cover 0.04 s at full speed, so the first step moves the body with its new velocity,
  // not the old one.
  EXPECT_NEAR(rb.transform().position().x, GetParam().expectedSpeed * 0.04f, 1e-4);
}

// Force and Acceleration are multiplied by the step time, Impulse and VelocityChange are not;
// Force and Impulse are divided by the mass. That gives 0.1, 0.2, 5 and 10 m/s.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10 / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class TorqueModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(TorqueModeTest, OneStepChangesSpinByTheModesRule) {
  // A 2 kg ball of radius 0.5 m: moment of inertia 2/5 · m · r² = 0.2 kg·m².
  Rigidbody& rb = Floating(Ball("Ball", {0, 0, 0}));
  rb.SetMass(2);
  // The largest expected spin is 1 / 0.2 = 5 rad/s, which stays below the default limit of 7, so
  // the clamp does not hide the result.
  rb.AddTorque({0, 1, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(rb.angularVelocity().y, GetParam().expectedSpeed, 1e-3);
  // A pure torque must not move the centre.
  EXPECT_NEAR(glm::length(rb.velocity()), 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Modes, TorqueModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 1 / 0.2f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 1 / 0.2f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, TurningFasterThanTheLimitIsClampedEachStep) {
  Rigidbody& rb = Floating(Ball("Ball", {0, 0, 0}));
  // Without drag, the limit is the only thing that slows the spin.
  rb.SetAngularDrag(0);
  rb.SetAngularVelocity({0, 50, 0});
  Steps(1);
  EXPECT_NEAR(rb.angularVelocity().y, 7, 1e-3);  // the default limit
  rb.SetMaxAngularVelocity(20);
  rb.SetAngularVelocity({0, 50, 0});
  Steps(1);
  EXPECT_NEAR(rb.angularVelocity().y, 20, 1e-3);
  // Set while the body is out of the world, the limit holds once it is back.
  rb.SetEnabled(false);
  rb.SetMaxAngularVelocity(3);
  rb.SetEnabled(true);
  rb.SetAngularVelocity({0, 50, 0});
  Steps(1);
  EXPECT_NEAR(rb.angularVelocity().y, 3, 1e-3);
}

// The push is kept while the body is disabled, not dropped, and is applied in the first step after
// it returns.
TEST_F(BodyTest, APushGivenWhileTheBodyIsOutOfTheWorldActsWhenItIsBack) {
  Rigidbody& rb = Floating(Ball("Ball", {0, 0, 0}));
  Steps(1);
  rb.SetEnabled(false);
  rb.AddForce({4, 0, 0}, ForceMode::VelocityChange);
  rb.SetEnabled(true);
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, 4, 1e-4);
}

TEST_F(BodyTest, ForceAtAPointAlsoTurns) {
  Rigidbody& rb = Floating(Ball("Ball", {0, 0, 0}));
  // The point lies outside the ball's 0.5 m radius; only its offset from the centre matters, not
  // whether it touches the collider.
  rb.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  Steps(1);
  // The push moves the centre by impulse / mass = 1 m/s, the same as if it had gone through the
  // centre.
  EXPECT_NEAR(rb.velocity().z, 1, 1e-4);
  // r × J = (1,0,0) × (0,0,1) = (0,−1,0); inertia 0.1 kg·m².
  EXPECT_NEAR(rb.angularVelocity().y, -7, 1e-3);  // 10 rad/s asked, clamped to 7
}

// The push falls off as 1 - distance / radius. With radius 4, a centre 1 m away gets 0.75 of the
// 10, one at 3 m gets 0.25, and one at 5 m gets nothing. Distance is taken to the body's centre:
// to the near ball's surface it would be 0.5 and give 0.875.
TEST_F(BodyTest, ExplosionPushesAwayAndFadesWithDistance) {
  Rigidbody& near = Floating(Ball("Near", {1, 0, 0}));
  Rigidbody& far = Floating(Ball("Far", {-3, 0, 0}));
  Rigidbody& outside = Floating(Ball("Outside", {0, 0, 5}));
  for (Rigidbody* rb : {&near, &far, &outside}) rb->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(near.velocity().x, 10 * 0.75f, 1e-3);
  EXPECT_NEAR(far.velocity().x, -10 * 0.25f, 1e-3);
  EXPECT_EQ(outside.velocity(), Vec3(0));
}

TEST_F(BodyTest, GravityFallsUnlessTurnedOff) {
  Rigidbody& falling = Ball("Falling", {0, 0, 0}).AddComponent<Rigidbody>();
  Rigidbody& floating = Floating(Ball("Floating", {5, 0, 0}));
  Steps(50);  // one second
  EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3);
  // Adding gravity before moving in each step gives about -5.00 instead of the exact -4.905, and
  // the tolerance leaves room for that.
  EXPECT_NEAR(falling.position().y, -9.81f * 0.5f, 0.15f);
  EXPECT_EQ(floating.position(), Vec3(5, 0, 0));

  floating.SetUseGravity(true);  // a field change takes effect at the next step
  // Ten steps are 0.2 s, so z reaches -2 * 0.2 = -0.4, and nothing of the old downward pull may
  // remain.
  Physics::SetGravity({0, 0, -2});
  Steps(10);
  EXPECT_NEAR(floating.velocity().z, -0.4f, 1e-4);
  EXPECT_NEAR(floating.velocity().y, 0, 1e-6);
}

TEST_F(BodyTest, DragSlowsByItsRule) {
  Rigidbody& rb = Floating(Ball("Ball", {0, 0, 0}));
  rb.SetDrag(5);
  rb.SetVelocity({10, 0, 0});
  EXPECT_EQ(rb.velocity(), Vec3(10, 0, 0));  // reads back before the step
  Steps(1);
  // Drag divides the speed by 1 + drag * step time: 10 / 1.1 is about 9.09. Multiplying by 1 - 0.1
  // would give 9 and fail.
  EXPECT_NEAR(rb.velocity().x, 10 / (1 + 5 * 0.02f), 1e-3);
}

// A 0 in an expected vector marks a frozen axis, and the test reads it that way.
struct FreezeCase {
  const char* name;
  RigidbodyConstraints constraints;
  Vec3 expectedVelocity;  // after an impulse of (1, 1, 1) on 1 kg
  Vec3 expectedSpin;      // after an angular velocity change of (1, 1, 1)
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, ConstraintsFreezeTheirAxes) {
  Rigidbody& rb = Floating(Box("Crate", {0, 0, 0}));
  rb.SetConstraints(GetParam().constraints);
  rb.AddForce({1, 1, 1}, ForceMode::Impulse);
  rb.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
  Steps(5);
  const Vec3 v = rb.velocity(), w = rb.angularVelocity(), e = GetParam().expectedVelocity, s = GetParam().expectedSpin;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(v[i], e[i], 1e-3) << "velocity axis " << i;
    EXPECT_NEAR(w[i], s[i], 1e-2) << "spin axis " << i;
    // Only a frozen axis must stay in place; the free ones have moved by now.
    if (e[i] == 0) {
      EXPECT_NEAR(rb.position()[i], 0, 1e-5) << "position axis " << i;
    }
  }
}

// Flags combine with |, so the cases cover single axes, pairs and the ready-made sets for rotation
// and for everything.
INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeTest,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints::None, {1, 1, 1}, {1, 1, 1}},
                      FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY, {1, 0, 1}, {1, 1, 1}},
                      FreezeCase{"PositionXZ",
                                 RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
                                 {0, 1, 0},
                                 {1, 1, 1}},
                      FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation, {1, 1, 1}, {0, 0, 0}},
                      FreezeCase{"RotationXZ",
                                 RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
                                 {1, 1, 1},
                                 {0, 1, 0}},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Released, the crate falls for 0.4 s, about 0.8 m, and ends near 1.2, well below the 1.5 checked.
TEST_F(BodyTest, FrozenHeightHoldsAgainstGravityUntilReleased) {
  Rigidbody& rb = Box("Crate", {0, 2, 0}).AddComponent<Rigidbody>();
  rb.SetConstraints(RigidbodyConstraints::FreezePositionY);
  Steps(20);
  EXPECT_NEAR(rb.position().y, 2, 1e-5);
  rb.SetConstraints(RigidbodyConstraints::None);
  Steps(20);
  EXPECT_LT(rb.position().y, 1.5f);
}

// The pusher moves 0.1 m per step, which is 5 m/s. Both boxes are 1 m wide, so with the pusher at
// 2.5 the crate's centre belongs at 3.5 or beyond; 3.4 leaves room for a slight overlap.
TEST_F(BodyTest, KinematicMovePositionPushesADynamicBody) {
  Object& pusher = Box("Pusher", {0, 0, 0});
  Rigidbody& kin = Kinematic(pusher);
  Rigidbody& crate = Floating(Box("Crate", {1.5f, 0, 0}));
  for (int i = 1; i <= 25; ++i) {
    kin.MovePosition({0.1f * static_cast<float>(i), 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.5f, 1e-5);  // where it was moved, exactly
  EXPECT_GT(crate.position().x, 3.4f);                        // pushed ahead, not overlapped
  EXPECT_GT(crate.velocity().x, 1.0f);
  EXPECT_NEAR(crate.position().y, 0, 0.05f);
  kin.AddForce({0, 100, 0}, ForceMode::Impulse);  // kinematic bodies ignore forces
  Steps(1);
  EXPECT_NEAR(pusher.transform().position().y, 0, 1e-6);
}

TEST_F(BodyTest, KinematicMoveRotationTurnsAndSweeps) {
  Object& paddle = Box("Paddle", {0, 0, 0}, {4, 0.5f, 0.5f});
  Rigidbody& kin = Kinematic(paddle);
  Rigidbody& ball = Floating(Ball("Ball", {1.5f, 0, 1}, 0.3f));
  for (int i = 1; i <= 30; ++i) {
    // Each step asks for 3 degrees more, so 30 steps make the quarter turn. The ball is 1.8 m from
    // the centre, within the paddle's 2 m reach, and lies in its path.
    kin.MoveRotation(EulerToQuat({0, -3.0f * static_cast<float>(i), 0}));  // turning x towards +z
    Steps(1);
  }
  EXPECT_NEAR(glm::dot(paddle.transform().right(), Vec3(0, 0, 1)), 1, 1e-4);  // a quarter turn, exactly
  EXPECT_GT(glm::length(ball.velocity()), 0.5f);  // swatted
  EXPECT_EQ(paddle.transform().position(), Vec3(0));
}

// Setting the transform before each step has to act like MovePosition: the crate is pushed along,
// not just overlapped. The distances are those of the MovePosition test.
TEST_F(BodyTest, MovingAKinematicTransformPushesToo) {
  Object& pusher = Box("Pusher", {0, 0, 0});
  Kinematic(pusher);
  Rigidbody& crate = Floating(Box("Crate", {1.5f, 0, 0}));
  for (int i = 1; i <= 25; ++i) {
    pusher.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    Steps(1);
  }
  EXPECT_GT(crate.position().x, 3.4f);
}

// For a dynamic body both SetPosition and MovePosition are jumps. The step after one still moves
// the body by its velocity: 10 + 1 * 0.02 = 10.02, and -5 + 0.02 = -4.98.
TEST_F(BodyTest, PlacingADynamicBodyJumpsAndKeepsItsVelocity) {
  Rigidbody& rb = Floating(Ball("Ball", {0, 0, 0}));
  rb.SetVelocity({1, 0, 0});
  Steps(1);
  rb.transform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb.position().x, 10.02f, 1e-4);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5);
  rb.MovePosition({-5, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb.position().x, -4.98f, 1e-4);
}

TEST_F(BodyTest, SwitchingKinematicOffStartsAtRestAndTakesTheStepsImpulse) {
  Object& o = Ball("Ball", {0, 0, 0});
  Rigidbody& rb = Kinematic(o);
  for (int i = 1; i <= 5; ++i) {
    o.transform().SetPosition({static_cast<float>(i), 0, 0});  // 50 m/s as a kinematic move
    Steps(1);
  }
  // This comes before AddForce because kinematic bodies ignore forces.
  rb.SetIsKinematic(false);
  rb.SetUseGravity(false);
  rb.AddForce({0, 0, 2}, ForceMode::Impulse);
  Steps(1);
  // The 50 m/s of the kinematic moves must not carry over into the dynamic body.
  EXPECT_NEAR(rb.velocity().x, 0, 1e-5);
  EXPECT_NEAR(rb.velocity().z, 2, 1e-4);
}

TEST_F(BodyTest, SleepAndWake) {
  Floor();
  Rigidbody& rb = Box("Crate", {0, 0.5f, 0}).AddComponent<Rigidbody>();
  Steps(200);  // four seconds at rest
  EXPECT_TRUE(rb.IsSleeping());
  // The push has to wake the body by itself. It gives 5 m/s less one step of gravity, so the crate
  // rises almost 0.1 m, past the 0.55 checked below.
  rb.AddForce({0, 5, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_GT(rb.position().y, 0.55f);
}

TEST_F(BodyTest, CentreOfMassIsTheVolumeWeightedCentreOfTheColliders) {
  Object& o = Object::Create("Dumbbell");
  o.transform().SetPosition({0, 3, 0});
  Rigidbody& rb = Floating(o);
  auto& big = o.AddComponent<BoxCollider>();
  big.SetSize(Vec3(2));  // 8 m³ at x = +1
  big.SetCenter({1, 0, 0});
  Object& end = Box("End", {0, 0, 0});  // 1 m³ at x = −2
  // The child has no Rigidbody of its own, so its collider counts towards the parent's body. The
  // local position is set after parenting, which makes it relative to the dumbbell and puts the
  // box at height 3.
  end.transform().SetParent(&o.transform());
  end.transform().SetLocalPosition({-2, 0, 0});
  Steps(1);
  // (8 * 1 + 1 * -2) / 9 is about 0.67. The plain average of the two centres would be -0.5.
  EXPECT_NEAR(rb.worldCenterOfMass().x, (8 * 1 + 1 * -2) / 9.0f, 1e-4);
  EXPECT_NEAR(rb.worldCenterOfMass().y, 3, 1e-4);
}

TEST_F(BodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousDynamic}) {
    // Each mode starts in an empty world, without the wall and bullet of the one before.
    ResetWorld();
    Box("Wall", {0, 0, 5}, {4, 4, 0.05f});
    Rigidbody& rb = Floating(Ball("Bullet", {0, 0, 0}, 0.1f));
    rb.SetCollisionDetectionMode(mode);
    // Without obstruction the steps end at z = 2, 4 and 6. Neither 4 nor 6 overlaps the wall at 5,
    // so a check only at the end of each step misses it.
    rb.SetVelocity({0, 0, 100});  // 2 m per step
    Steps(10);
    if (mode == CollisionDetectionMode::Discrete) {
      EXPECT_GT(rb.position().z, 5);
    } else {
      EXPECT_LT(rb.position().z, 5);
    }
  }
}

TEST_F(BodyTest, DestroyingTheRigidbodyLeavesAStaticCollider) {
  Object& o = Box("Crate", {0, 5, 0});
  Rigidbody& rb = o.AddComponent<Rigidbody>();
  Steps(10);
  EXPECT_LT(o.transform().position().y, 5);
  Destroy(rb);
  Steps(1);  // the body goes at the end of the frame
  // The height is read only after that step, since the body may still fall during it. From here on
  // rb refers to a destroyed component and must not be used.
  const float y = o.transform().position().y;
  Steps(10);
  EXPECT_EQ(o.transform().position().y, y);
  // The collider outlives the body: it has no Rigidbody attached, and a query at the resting place
  // still finds it.
  EXPECT_EQ(o.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  EXPECT_TRUE(Physics::CheckSphere({0, y, 0}, 0.1f));
}

}  // namespace
}  // namespace wisp::testing
