/*
 * Converts colours between sRGB and linear light, channel by channel, and derives exposure from
 * light.
 */
#include "platform/render/color_space.h"

#include <algorithm>
#include <cmath>

namespace wisp {

float SrgbToLinear(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  // Near black the curve is a straight line; clamping beforehand keeps pow's base positive.
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

Vec3 SrgbToLinear(const Vec3& c) { return {SrgbToLinear(c.x), SrgbToLinear(c.y), SrgbToLinear(c.z)}; }
Vec3 LinearToSrgb(const Vec3& c) { return {LinearToSrgb(c.x), LinearToSrgb(c.y), LinearToSrgb(c.z)}; }

float Luminance(const Vec3& linear) { return 0.2126f * linear.x + 0.7152f * linear.y + 0.0722f * linear.z; }

// Light of 0.5 gives a scale of 2; the 0.05 floor caps it at 20 and avoids dividing by zero.
Vec3 ExposureFor(const Vec3& light) { return 1.0f / glm::max(light, Vec3(0.05f)); }

}  // namespace wisp
