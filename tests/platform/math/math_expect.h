// Comparisons of vectors and rotations for the math and tween tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/types.h"

namespace wisp::testing {

inline ::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// Same rotation: q and -q are the same turn.
inline ::testing::AssertionResult SameRotation(const Quat& a, const Quat& b, float eps = 1e-4f) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d >= 1 - eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ: |dot| = " << d << " (" << a.w << ", " << a.x << ", "
                                       << a.y << ", " << a.z << ") vs (" << b.w << ", " << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

}  // namespace wisp::testing
