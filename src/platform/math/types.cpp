#include "platform/math/types.h"

#include <cmath>

namespace wisp {

Quat EulerToQuat(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

Vec3 QuatToEuler(const Quat& q) {
  // R = Ry * Rx * Rz; the element m[2][1] (row 1, column 2) is -sin(x), and row 1's first two
  // columns are cos(x) times (sin z, cos z).
  const Quat n = glm::normalize(q);
  const glm::mat3 m = glm::mat3_cast(n);
  const float sx = -glm::clamp(m[2][1], -1.0f, 1.0f);
  const float cx = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
  const float x = std::atan2(sx, cx);
  float y, z;
  if (cx > 1e-5f) {
    y = std::atan2(m[2][0], m[2][2]);
    // The roll is what is left once yaw and pitch are undone; reading it from the remainder
    // keeps the three angles consistent right up to the pole.
    const Quat rest = glm::inverse(glm::angleAxis(y, kUp) * glm::angleAxis(x, kRight)) * n;
    z = 2.0f * std::atan2(rest.z, rest.w);
  } else {  // straight up or down: put the whole turn into y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace wisp
