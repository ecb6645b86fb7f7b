// A light of the scene. The first enabled directional light is the key light (it shines along
// its object's forward); point lights add a warm pool around their object within `range`.
// A scene that has no Light at all gets a default key light; a scene whose lights are all
// switched off is lit by the ambient sky light alone.
//
// Intensity can change at once (the "intensity" entry point) or smoothly: FadeIntensity(value)
// takes it there in `fadeTime` seconds, so a lamp warms up or dies down instead of popping.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace wisp {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType lightType = LightType::Directional;  // "type" names the component in content
  Color color{1, 0.97f, 0.92f, 1};
  float intensity = 1;  // 1 = full strength
  float range = 10;     // world units, point lights only
  float fadeTime = 0.8f;             // seconds a FadeIntensity takes
  Ease fadeEase = Ease::InOutSine;

  // At once, stopping a fade that runs.
  void SetIntensity(float value);
  // From the present intensity to `value` in `fadeTime` seconds (at once when it is 0 or less);
  // a new fade replaces the one that runs.
  void FadeIntensity(float value);

 private:
  Tween fade_;
};

}  // namespace wisp
