/*
 * These tests check the functions that build, measure and blend rotations. Most expected values
 * come from EulerToQuat or from turning an axis, which ties the functions to one convention: a yaw
 * of +90 turns forward to right. Rotations are compared through SameRotation, since q and -q are
 * the same turn, and turned vectors through Near. Zero, parallel and opposite inputs are included
 * because they leave a direction or an axis undefined.
 */
#include "platform/math/rotation.h"

#include <gtest/gtest.h>

#include "platform/math/math_expect.h"

namespace wisp {
namespace {

using testing::Near;
using testing::SameRotation;

TEST(LookRotation, PointsForwardAlongTheDirectionWithUpKept) {
  // The directions are not all unit length, so LookRotation has to normalise; none is vertical,
  // which the checks on right and up rely on.
  const Vec3 dirs[] = {kForward, kRight, -kRight, -kForward, {1, 1, 0}, {0.3f, -0.5f, 2}};
  for (const Vec3& d : dirs) {
    const Quat q = LookRotation(d);
    EXPECT_TRUE(Near(q * kForward, glm::normalize(d)));
    EXPECT_NEAR(glm::dot(q * kRight, kUp), 0, 1e-5f);  // no roll: right stays level
    EXPECT_GT((q * kUp).y, 0);
  }
  // Our yaw convention: looking right is a yaw of +90.
  EXPECT_TRUE(SameRotation(LookRotation(kRight), EulerToQuat({0, 90, 0})));
  // Looking straight down needs another up vector, since the usual one would be parallel to the
  // view.
  EXPECT_TRUE(SameRotation(LookRotation(-kUp, kForward), EulerToQuat({90, 0, 0})));
  EXPECT_TRUE(SameRotation(LookRotation(kForward, kRight), EulerToQuat({0, 0, -90})));
}

TEST(LookRotation, DegenerateInputsStillGiveARotation) {
  // A zero direction gives the identity; the Quat constructor takes w first.
  EXPECT_TRUE(SameRotation(LookRotation(Vec3(0)), Quat(1, 0, 0, 0)));
  const Quat up = LookRotation(kUp);  // forward parallel to the up vector
  EXPECT_TRUE(Near(up * kForward, kUp));
  EXPECT_NEAR(glm::length(up), 1, 1e-5f);
}

TEST(Angles, UnsignedAndSignedAboutAnAxis) {
  EXPECT_FLOAT_EQ(Angle(kForward, kRight), 90);
  EXPECT_FLOAT_EQ(Angle(kForward, -kForward), 180);
  EXPECT_NEAR(Angle(kForward, Vec3(1, 0, 1)), 45, 1e-4f);
  // A zero vector has no direction, and the angle is then 0 rather than NaN.
  EXPECT_FLOAT_EQ(Angle(Vec3(0), kRight), 0);

  EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, kUp), 90);  // as a yaw of +90
  EXPECT_FLOAT_EQ(SignedAngle(kRight, kForward, kUp), -90);
  // Turning the axis over flips the sign.
  EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, -kUp), -90);
  EXPECT_NEAR(SignedAngle(kForward, Vec3(-1, 0, 1), kUp), -45, 1e-3f);

  EXPECT_NEAR(Angle(Quat(1, 0, 0, 0), EulerToQuat({0, 90, 0})), 90, 1e-3f);
  EXPECT_NEAR(Angle(EulerToQuat({0, 350, 0}), EulerToQuat({0, 10, 0})), 20, 1e-2f);
  // Comparing with 0 leaves almost no tolerance, so a dot product rounded to just below 1 must
  // still give 0.
  EXPECT_FLOAT_EQ(Angle(EulerToQuat({10, 20, 30}), -EulerToQuat({10, 20, 30})), 0);
}

TEST(RotateTowards, TurnsAtMostTheGivenDegreesTheShortWay) {
  // The short way from 350 to 20 is 30 degrees: a limit of 10 stops at 0, and a limit of 45 lands
  // on the target.
  const Quat from = EulerToQuat({0, 350, 0});
  const Quat to = EulerToQuat({0, 20, 0});
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, 10), EulerToQuat({0, 0, 0}), 1e-6f));
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, 45), to, 1e-7f));
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, 0), from, 1e-7f));
  // Equal rotations leave no angle to divide by.
  EXPECT_TRUE(SameRotation(RotateTowards(to, to, 5), to, 1e-7f));
}

TEST(Slerp, QuaternionsTakeTheShortWayAndDirectionsKeepSpeed) {
  const Quat a = EulerToQuat({0, 0, 0});
  const Quat b = EulerToQuat({0, 90, 0});
  EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), EulerToQuat({0, 45, 0})));
  EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), EulerToQuat({0, 45, 0})));  // sign of b does not matter
  EXPECT_TRUE(SameRotation(Slerp(a, b, 2), b));
  // Without the clamp, t = 2 carries on to twice the 90 degrees.
  EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 2), EulerToQuat({0, 180, 0})));
  // The short way is 40 degrees, and a quarter of it takes 340 to 350.
  EXPECT_TRUE(SameRotation(Slerp(EulerToQuat({0, 340, 0}), EulerToQuat({0, 20, 0}), 0.25f), EulerToQuat({0, 350, 0})));

  // Direction and length blend separately: 45 degrees between the axes, and length 2, halfway from
  // 1 to 3.
  EXPECT_TRUE(Near(Slerp(kForward, kRight * 3.0f, 0.5f), Vec3(1, 0, 1) / std::sqrt(2.0f) * 2.0f));
  // A third of 90 degrees is 30, so x is sin 30 and z is cos 30.
  EXPECT_TRUE(Near(Slerp(kForward, kRight, 1.0f / 3), {0.5f, 0, std::sqrt(3.0f) / 2}));
}

TEST(FromToRotation, TurnsOneDirectionOntoTheOther) {
  // Opposite directions have no single turning axis and equal ones have none at all, so both need
  // their own handling.
  const Vec3 pairs[][2] = {{kForward, kRight}, {kUp, {1, 1, 1}}, {kForward, -kForward}, {kRight, kRight}};
  for (const auto& p : pairs) EXPECT_TRUE(Near(FromToRotation(p[0], p[1]) * p[0], glm::normalize(p[1])));
  // The loop only shows where one vector lands; this also rules out an added twist about it.
  EXPECT_TRUE(SameRotation(FromToRotation(kForward, kRight), EulerToQuat({0, 90, 0})));
  // The axis is normalised, so its length of 5 does not change the angle.
  EXPECT_TRUE(SameRotation(AngleAxis(90, kUp * 5.0f), EulerToQuat({0, 90, 0})));
}

}  // namespace
}  // namespace wisp
