/*
 * These tests pin down the scalar, vector, colour and angle helpers that move a value toward a
 * target. The lerps and the MoveTowards functions are checked one call at a time, while SmoothDamp
 * is fed its own result and the velocity it writes back through a reference. That velocity is the
 * spring's only memory between calls, so each simulated motion needs its own variable, reset
 * before a new motion begins. Angle variants work from the shortest signed difference and may
 * return values outside 0 to 360.
 */
#include "platform/math/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/math_expect.h"

namespace wisp {
namespace {

using testing::Near;

TEST(Lerps, ClampOrExtrapolateAndInvert) {
  EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, -1), 0);
  EXPECT_TRUE(Near(Lerp(Vec3(0), Vec3(2, 4, -6), 0.5f), {1, 2, -3}));
  const Color c = Lerp(Color{0, 0, 0, 0}, Color{1, 0.5f, 0.25f, 1}, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);

  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
  // A descending range works too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_FLOAT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 10), 1);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, -10), 0);
  EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0);  // an empty range does not divide by zero

  // The result is not wrapped back: 350 plus half of the +20 difference is 360, not 0.
  EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);  // through 0, not back through 180
}

TEST(MoveTowards, StepsByAtMostTheDeltaAndLandsOnTheTarget) {
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
  // A negative delta steps away from the target.
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, -2), -2);
  // The gap is 5 long, so a step of 2 covers 2/5 of it: (1.2, 1.6, 0).
  EXPECT_TRUE(Near(MoveTowards(Vec3(0), Vec3(3, 4, 0), 2), {1.2f, 1.6f, 0}));
  EXPECT_TRUE(Near(MoveTowards(Vec3(0), Vec3(3, 4, 0), 5), {3, 4, 0}));
  // With no gap there is no direction to normalise; a NaN from 0 / 0 would fail Near.
  EXPECT_TRUE(Near(MoveTowards(Vec3(1), Vec3(1), 0), Vec3(1)));
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
  // The gap is 20, less than the step, so the target comes back as it was passed in: 10, not 370.
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 30), 10);
}

TEST(AngleWrapping, RepeatPingPongAndDeltaAngle) {
  struct Case {
    float a, b, repeat, pingPong;
  };
  // Repeat wraps negatives upward (-0.5 becomes 1.5), and PingPong folds back at b, so 2.5 becomes
  // 2 - 0.5 = 1.5.
  const Case cases[] = {
      {0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f}, {4, 2, 0, 0}, {3, 2, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Repeat(c.a, c.b), c.repeat) << c.a;
    EXPECT_FLOAT_EQ(PingPong(c.a, c.b), c.pingPong) << c.a;
  }
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  // A half turn could go either way; the result is +180, also after a full extra turn.
  EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(DeltaAngle(0, 540), 180);
  EXPECT_FLOAT_EQ(DeltaAngle(720, -90), -90);
}

TEST(SmoothDamp, OneStepMatchesTheSpringFormula) {
  float v = 0;
  // The exact exponential would give 10 - 12 e^-0.2, about 0.1752, so this tolerance holds the
  // step to its approximation of e^-x.
  EXPECT_NEAR(SmoothDamp(0, 10, v, 1, kInfinity, 0.1f), 0.172634f, 1e-5f);
  EXPECT_NEAR(v, 3.275789f, 1e-5f);
  v = 0;
  // Maximum speed 5 times smoothTime 1 limits the gap to 5, which halves both numbers above.
  EXPECT_NEAR(SmoothDamp(0, 100, v, 1, 5, 0.1f), 0.086317f, 1e-5f);  // as if the target were 5 away
  EXPECT_NEAR(v, 1.637894f, 1e-5f);
}

// The critically damped spring closes (1 + wt) e^-wt of the gap with w = 2 / smoothTime.
TEST(SmoothDamp, FollowsTheCriticallyDampedSpringOverTime) {
  float x = 0, v = 0;
  Vec3 p(0), pv(0);
  for (int i = 0; i < 60; ++i) {
    x = SmoothDamp(x, 10, v, 1, kInfinity, 1.0f / 60);
    p = SmoothDamp(p, Vec3(0, 0, 10), pv, 1, kInfinity, 1.0f / 60);
  }
  // After 60 steps t = 1 and w = 2, so 3 e^-2 of the gap is left; the matching speed is 10 w² t
  // e^-wt = 40 e^-2.
  const float exact = 10 - 10 * 3 * std::exp(-2.0f);
  EXPECT_NEAR(x, exact, 0.02f);
  EXPECT_NEAR(v, 40 * std::exp(-2.0f), 0.02f);
  EXPECT_TRUE(Near(p, {0, 0, exact}, 0.02f));
  EXPECT_NEAR(pv.z, v, 1e-3f);
}

TEST(SmoothDamp, NeverOvershootsTheTarget) {
  float v = 100;  // rushing at the target
  // Only 0.1 is left at speed 100, so the step would pass the target; it lands there and the
  // velocity is cleared.
  EXPECT_FLOAT_EQ(SmoothDamp(9.9f, 10, v, 1, kInfinity, 0.1f), 10);
  EXPECT_FLOAT_EQ(v, 0);
  Vec3 pv(0, 0, -100);
  EXPECT_TRUE(Near(SmoothDamp(Vec3(0, 0, -9.9f), Vec3(0, 0, -10), pv, 1, kInfinity, 0.1f), {0, 0, -10}));
  EXPECT_TRUE(Near(pv, Vec3(0)));
  float a = 0, av = 0;
  for (int i = 0; i < 600; ++i) a = SmoothDamp(a, 1, av, 0.3f, kInfinity, 1.0f / 60);
  // No tolerance here: even a tiny overshoot fails.
  EXPECT_LE(a, 1.0f);
  EXPECT_NEAR(a, 1.0f, 1e-4f);
}

TEST(SmoothDamp, AngleTakesTheShortWayRound) {
  float v = 0, a = 350;
  for (int i = 0; i < 300; ++i) a = SmoothDampAngle(a, 10, v, 0.2f, kInfinity, 1.0f / 60);
  EXPECT_NEAR(a, 370, 0.01f);  // went up through 360, not down through 180
  v = 0;
  // The short way from 10 to 350 is -20, so both the angle and the velocity must go down.
  const float first = SmoothDampAngle(10, 350, v, 0.2f, kInfinity, 1.0f / 60);
  EXPECT_LT(first, 10);
  EXPECT_LT(v, 0);
}

}  // namespace
}  // namespace wisp
