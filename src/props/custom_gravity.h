// Extra downward acceleration on the object's own body, on top of normal gravity, every step.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

class CustomGravity : public Component {
 public:
  float extraGravity = 5;  // m/s², downwards
  Ref<Rigidbody> rBody;    // its own body, found when it starts

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace wisp
