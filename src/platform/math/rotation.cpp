/*
 * Builds rotations from axes and directions, measures angles and blends between orientations.
 * Angles enter and leave in degrees and are radians only around the trigonometry. Inputs too short
 * to have a direction get a defined result, such as the identity rotation, instead of a division
 * by almost zero. RotateTowards measures with Angle and then moves with SlerpUnclamped.
 */
#include "platform/math/rotation.h"

#include <algorithm>
#include <cmath>

namespace wisp {

namespace {
// Compared with squared lengths, so it stands for a length of about 1e-6.
constexpr float kTiny = 1e-12f;

float LengthSq(const Vec3& v) { return glm::dot(v, v); }

// Any unit vector at right angles to v (v non-zero).
Vec3 Perpendicular(const Vec3& v) {
  // The helper axis must not be nearly parallel to v, or the cross product would vanish: a v along
  // x uses kUp.
  const Vec3 other = std::abs(v.x) < 0.9f * std::sqrt(LengthSq(v)) ? kRight : kUp;
  return glm::normalize(glm::cross(v, other));
}
}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
  if (LengthSq(axis) < kTiny) return Quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (LengthSq(forward) < kTiny) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // The cross product vanishes when up is parallel to forward. World up is tried next, and
  // kForward covers a forward that is itself vertical.
  if (LengthSq(r) < kTiny) r = glm::cross(kUp, f);
  if (LengthSq(r) < kTiny) r = glm::cross(kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  // Columns are where +x, +y and +z go.
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  if (LengthSq(from) < kTiny || LengthSq(to) < kTiny) return Quat(1, 0, 0, 0);
  const Vec3 a = glm::normalize(from), b = glm::normalize(to);
  const float d = glm::dot(a, b);
  // For opposite directions both 1 + d and the cross product approach zero and leave no axis, so
  // it makes a half turn about any perpendicular one.
  if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), Perpendicular(a));
  // The half-way quaternion: (1 + cos, sin * axis), normalised.
  const Vec3 c = glm::cross(a, b);
  return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

float Angle(const Vec3& from, const Vec3& to) {
  const float denom = std::sqrt(LengthSq(from) * LengthSq(to));
  if (denom < 1e-15f) return 0;
  const float cos = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return glm::degrees(std::acos(cos));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float unsignedAngle = Angle(from, to);
  // The axis decides only the sign; the size is the full angle between the vectors, not the angle
  // as seen along the axis.
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -unsignedAngle : unsignedAngle;
}

float Angle(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value; the upper limit
  // keeps rounding from pushing acos out of its domain.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // An angle of 0 must leave here, as it is the divisor below. With 90 degrees to go and
  // maxDegrees 30, t is 1/3; a negative maxDegrees stays at from.
  if (angle == 0 || maxDegrees >= angle) return to;
  return SlerpUnclamped(from, to, std::max(0.0f, maxDegrees) / angle);
}

Quat SlerpUnclamped(const Quat& a, const Quat& bIn, float t) {
  Quat b = bIn;
  float cos = glm::dot(a, b);
  if (cos < 0) {  // the other hemisphere is the shorter way
    b = -b;
    cos = -cos;
  }
  // The sine used as divisor below is almost zero here, so nearly equal rotations are blended
  // linearly and normalised.
  if (cos > 1.0f - 1e-6f) return glm::normalize(a + (b - a) * t);
  const float angle = std::acos(std::min(cos, 1.0f));
  const float s = std::sin(angle);
  return glm::normalize(a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = std::sqrt(LengthSq(a)), lb = std::sqrt(LengthSq(b));
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const Vec3 ua = a / la, ub = b / lb;
  const float angle = std::acos(std::clamp(glm::dot(ua, ub), -1.0f, 1.0f));
  // Length and direction are blended separately: halfway between lengths 2 and 4 the result has
  // length 3.
  const float length = la + (lb - la) * t;
  if (angle < 1e-6f) return ua * length;
  // Opposite vectors have no usable cross product, so any perpendicular axis serves for the half
  // turn.
  const Vec3 axis = angle > glm::pi<float>() - 1e-4f ? Perpendicular(ua) : glm::normalize(glm::cross(ua, ub));
  return glm::angleAxis(angle * t, axis) * ua * length;
}

}  // namespace wisp
