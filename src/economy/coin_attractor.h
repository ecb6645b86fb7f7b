// A trigger that pulls coins (colliders tagged "Coin") onto the ghost: each one is re-parented
// under the current main character and slides to its origin in 0.5 s.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class CoinAttractor : public Component {
 public:
  static constexpr float kPullDuration = 0.5f;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wisp
