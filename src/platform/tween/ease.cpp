/*
 * Turns an elapsed fraction into an eased one through a single switch over small formula helpers.
 * In curves start slowly, Out curves are their mirror image, and InOut curves join a half-size In
 * to a half-size Out at t = 0.5, where both give 0.5. The helpers are pure functions without
 * shared state.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wisp {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Power(float t, int n) {
  // Starts from t, so n - 1 multiplications follow; n = 1 returns t itself.
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
float InPower(float t, int n) { return Power(t, n); }
// The In curve turned around both ways: for t = 0.25 and n = 2 this is 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
float InOutPower(float t, int n) {
  return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

// The formula alone would give about 0.001 at t = 0, so the end is returned exactly; the other
// Expo eases do the same at their ends.
float InExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// The max keeps the root's argument from going below 0, which would give NaN, when t lies outside
// [0, 1].
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1))); }
float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                  : (std::sqrt(std::max(0.0f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
}

// Elastic: an exponentially growing (In) or decaying (Out) sine of period 0.3.
float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The phase makes the curve meet its end: at t = 1 the angle is -0.75 * 2pi/3 = -pi/2, the sine
  // is -1 and the result 1.
  return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // One sine serves both halves. At t = 0.5 it is -1, so either branch gives 0.5 and they join
  // without a jump.
  const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
  return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot.
float InBack(float t, float s) { return (s + 1) * t * t * t - s * t * t; }
float OutBack(float t, float s) {
  const float u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}
float InOutBack(float t, float s) {
  // Each half is scaled down by 2, which would halve the pull as well; the larger k, about 2.59
  // for the default, brings it back to about 10%.
  const float k = s * 1.525f;
  return t < 0.5f ? (4 * t * t * ((k + 1) * 2 * t - k)) / 2
                  : ((2 * t - 2) * (2 * t - 2) * ((k + 1) * (t * 2 - 2) + k) + 2) / 2;
}

float OutBounce(float t) {
  // Four parabolas of equal steepness. Since n = d * d, the first reaches 1 at t = 1 / 2.75; each
  // later one is shifted to its own low point and raised so that it starts and ends at 1. The
  // second bottoms out at 0.75 when t = 1.5 / 2.75.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return OutCirc(t);
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return InBack(t, overshoot);
    case Ease::OutBack: return OutBack(t, overshoot);
    case Ease::InOutBack: return InOutBack(t, overshoot);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOutBounce(t);
  }
  // Reached only by a value outside the named eases, which then acts as Linear.
  return t;
}

}  // namespace wisp
