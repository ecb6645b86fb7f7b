// A light of the scene. The first enabled directional light is the key light (it shines along
// its object's forward); point lights add a warm pool around their object within `range`.
// A scene that has no Light at all gets a default key light; a scene whose lights are all
// switched off is lit by the ambient sky light alone.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType lightType = LightType::Directional;  // "type" names the component in content
  Color color{1, 0.97f, 0.92f, 1};
  float intensity = 1;  // 1 = full strength
  float range = 10;     // world units, point lights only
};

}  // namespace wisp
