// Colours are authored in sRGB; light adds up in linear space. The standard sRGB transfer
// functions, and the exposure (with its white balance) that makes an upward-facing surface in
// full light show its authored colour.
#pragma once

#include "platform/math/types.h"

namespace wisp {

float SrgbToLinear(float c);
float LinearToSrgb(float c);
Vec3 SrgbToLinear(const Vec3& c);
Vec3 LinearToSrgb(const Vec3& c);
float Luminance(const Vec3& linear);  // Rec. 709 weights

// The scale of each channel that brings `light` (linear, on an upward-facing surface) to white.
Vec3 ExposureFor(const Vec3& light);

}  // namespace wisp
