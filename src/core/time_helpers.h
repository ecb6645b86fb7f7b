// Level helpers for game time: slow motion at once, or a blend of the time scale.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class SlowmoToggler : public Component {
 public:
  static constexpr float kSlowScale = 0.25f;
  void Slowmo(bool slowmo);
};

}  // namespace wisp
