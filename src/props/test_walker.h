// A keyboard-driven test walker for trying animations in a level: the arrow keys or WASD walk it
// (turning only while it walks forward), left shift runs, key 1 plays the idle state.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Animator;
class Rigidbody;

class Player : public Component {
 public:
  static constexpr float kForwardSpeed = 50;  // × frame time, per unit of input
  static constexpr float kTurnSpeed = 20;
  static constexpr float kRunFactor = 3;

  Ref<Animator> anim;
  Ref<Rigidbody> rbody;
  // ---- run-time state ----
  float inputH = 0, inputV = 0;
  bool run = false;

  void Start() override;
  void Update() override;
};

}  // namespace wisp
