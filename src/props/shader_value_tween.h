// Animates a named float property of its renderer's material to 0, then runs its list.
#pragma once

#include <string>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ShaderValueTween : public Component {
 public:
  std::string val;       // the float property to animate
  float duration = 2.5f; // seconds
  EventList OnCompleted;

  void TweenValueToZero();
};

}  // namespace wisp
