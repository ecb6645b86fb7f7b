// Level helpers for game time: slow motion at once, or a blend of the time scale.
#pragma once

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wisp {

class SlowmoToggler : public Component {
 public:
  static constexpr float kSlowScale = 0.25f;
  void Slowmo(bool slowmo);
};

class TimeController : public Component {
 public:
  float blendTime = 1;  // seconds

  // Tweens the global time scale to `newScale` in blendTime seconds, out-quad.
  void SetTimeScale(float newScale);

 private:
  Tween blend_;
};

}  // namespace wisp
