#include <gtest/gtest.h>

#include "platform/math/math_expect.h"
#include "platform/math/types.h"

namespace wisp {
namespace {

using testing::Near;
using testing::SameRotation;

struct AxisCase {
  Vec3 euler;
  Vec3 in;
  Vec3 out;
};

// Where single and combined Euler turns send the axes. The combined cases only come out right
// when z is applied first, then x, then y.
TEST(EulerAngles, SendAxesWhereTheWorldConventionSays) {
  const AxisCase cases[] = {
      {{0, 90, 0}, kForward, kRight},       // yaw right: forward turns to the right
      {{0, 90, 0}, kRight, -kForward},
      {{0, -90, 0}, kForward, -kRight},
      {{90, 0, 0}, kForward, -kUp},         // positive pitch tips forward down
      {{90, 0, 0}, kUp, kForward},
      {{0, 0, 90}, kRight, kUp},            // positive roll lifts right to up
      {{0, 180, 0}, kForward, -kForward},
      {{90, 0, 90}, kRight, kForward},      // z first (right -> up), then x (up -> forward)
      {{90, 90, 0}, kUp, kRight},           // x first (up -> forward), then y (forward -> right)
      {{0, 90, 90}, kRight, kUp},           // z first (right -> up); yaw keeps up
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    EXPECT_TRUE(Near(EulerToQuat(c.euler) * c.in, c.out));
  }
}

TEST(EulerAngles, RoundTripThroughQuaternionsIntoZeroTo360) {
  const Vec3 cases[] = {
      {0, 0, 0},      {10, 20, 30},     {-45, 170, -120}, {60, -90, 45},  {0, 359, 0},
      {89.5f, 30, 20}, {-89.5f, 200, 10}, {89.95f, 10, 50}, {30, 720, 0},   {-10, 0, 181},
  };
  for (const Vec3& e : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << e.x << " " << e.y << " " << e.z);
    const Quat q = EulerToQuat(e);
    const Vec3 back = QuatToEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(EulerToQuat(back), q, 1e-7f));  // within about 0.05 degrees
  }
}

TEST(EulerAngles, ReadBackTheAnglesThatMadeTheRotation) {
  EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f));
  EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({-45, 170, -120})), {315, 170, 240}, 1e-3f));
  EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({0, -90, 0})), {0, 270, 0}, 1e-3f));
  EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({89.5f, 30, 20})), {89.5f, 30, 20}, 2e-2f));
}

TEST(EulerAngles, StraightUpOrDownKeepsTheWholeTurnInYaw) {
  for (float pitch : {90.0f, -90.0f}) {
    const Quat q = EulerToQuat({pitch, 30, 20});
    const Vec3 e = QuatToEuler(q);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_TRUE(SameRotation(EulerToQuat(e), q));
  }
}

}  // namespace
}  // namespace wisp
