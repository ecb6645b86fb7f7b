// A face that shows fright: its eyes pop out and its hat jumps sideways, both springing back.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class EmotionGiver : public Component {
 public:
  static constexpr float kEyesY = 0.1f;   // local, at the top of the pop
  static constexpr float kHatX = -0.25f;  // local, at the end of the jump
  static constexpr float kPopTime = 0.4f; // seconds each way

  Ref<Object> eyes;
  Ref<Object> hat;

  void SuperScare();
  void OpenEyes();
};

}  // namespace wisp
