/*
 * Blends, steps and wraps numbers, vectors and colours. The angle functions reduce to the plain
 * ones through DeltaAngle, which rests on Repeat, so their results can lie outside 0 to 360.
 * SmoothDamp advances a spring by one time step and keeps its state in the caller's
 * currentVelocity, so each animated value needs a velocity variable of its own, passed back
 * unchanged on the next call.
 */
#include "platform/math/interpolation.h"

#include <algorithm>
#include <cmath>

#include "platform/time/time.h"

namespace wisp {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Color LerpUnclamped(const Color& a, const Color& b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}
float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// From 350 to 10 the difference is 20, so t = 0.5 gives 360 rather than 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  // Avoids dividing by zero. A falling range works too: a = 10, b = 0, value = 2.5 gives 0.75.
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  // A negative maxDelta can never pass this test, so the step below runs backwards: from 5 towards
  // 10 by -2 gives 3.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  const Vec3 d = target - current;
  const float sq = glm::dot(d, d);
  // The zero test prevents a division by zero when already there. The sign test is needed because
  // squaring loses the sign: -5 would otherwise snap to a target 3 away.
  if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sq) * maxDistanceDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Returns target as given, not an equivalent angle: from 359 to 1 with maxDelta 5 the result is
  // 1, not 361.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Repeat(float t, float length) {
  if (length <= 0) return 0;
  // Rounding down makes negative values wrap upwards: -30 with length 360 gives 330. The clamp
  // catches rounding errors at the ends.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (length <= 0) return 0;
  // With length 3, t = 4 wraps within 6 to 4, and 3 - |4 - 3| gives 2, on the way back down.
  return length - std::abs(Repeat(t, length * 2) - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The spring's exact solution, exp(-omega * dt), replaced by its Taylor approximation
// 1 / (1 + x + 0.48x^2 + 0.235x^3): stable for any time step.
static float SpringDecay(float omega, float deltaTime) {
  const float x = omega * deltaTime;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
  // Keeps the division below finite for a zero or negative smoothTime.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = SpringDecay(omega, deltaTime);
  const float maxChange = maxSpeed * smoothTime;
  // The speed is capped by limiting the distance the spring feels: maxSpeed 10 and smoothTime 0.5
  // let it feel at most 5 units. The working target moves in to match, while originalTarget keeps
  // the real one for the overshoot test.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float originalTarget = target;
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the real target.
  if ((originalTarget - current > 0) == (output > originalTarget)) {
    // The velocity is cleared with the snap, or the next call would start with speed that carries
    // it on past the target.
    output = originalTarget;
    currentVelocity = 0;
  }
  return output;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& targetIn, Vec3& currentVelocity, float smoothTime,
                float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = SpringDecay(omega, deltaTime);
  const float maxChange = maxSpeed * smoothTime;
  Vec3 change = current - targetIn;
  const float sq = glm::dot(change, change);
  // Scales the whole vector, so the speed cap keeps the direction instead of limiting each axis by
  // itself.
  if (sq > maxChange * maxChange) change *= maxChange / std::sqrt(sq);
  const Vec3 target = current - change;
  const Vec3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vec3 output = target + (change + temp) * decay;
  // Never overshoot the real target: stop on it when the step would pass it.
  if (glm::dot(targetIn - current, output - targetIn) > 0) {
    // The dot product is positive when the step ends beyond the target as seen from current.
    output = targetIn;
    currentVelocity = Vec3(0);
  }
  return output;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& currentVelocity, float smoothTime,
                float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // Restates the target close to current: from 350 to 10 the spring aims at 370, so it turns 20
  // degrees forward and not 340 back.
  return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                    maxSpeed, deltaTime);
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

}  // namespace wisp
