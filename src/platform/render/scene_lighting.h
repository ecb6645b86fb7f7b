// The lights of the scene as one frame draws them: the key light, the ambient sky and ground
// light (tinted by the sky colour), and the point lights nearest the camera. Gathered from the
// Light components without GL, so it is the same in every run. Colours are linear (authored
// colours converted from sRGB, then scaled by intensity).
#pragma once

#include <vector>

#include "platform/math/types.h"

namespace wisp {

struct PointLightInfo {
  Vec3 position;
  Vec3 color;   // colour × intensity
  float range;  // world units
};

struct SceneLighting {
  static constexpr int kMaxPointLights = 8;

  Vec3 keyDirection{0, -1, 0};  // the way the key light travels, unit length
  Vec3 keyColor{0};             // colour × intensity; zero when the key light is off
  Vec3 skyAmbient{0};           // light from above
  Vec3 groundAmbient{0};        // light bounced from below
  std::vector<PointLightInfo> points;  // at most kMaxPointLights, nearest the camera first
};

// The key light when a scene has no Light at all: from above, behind the left shoulder of a
// default camera, warm white (as authored, in sRGB).
inline constexpr Vec3 kDefaultKeyDirection{0.42f, -0.78f, 0.46f};
inline constexpr Vec3 kDefaultKeyColor{1.0f, 0.96f, 0.9f};

SceneLighting GatherSceneLighting(const Color& sky, const Vec3& cameraPosition);

}  // namespace wisp
