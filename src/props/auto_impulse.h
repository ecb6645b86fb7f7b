// Launches the object: Activate hands its body to physics, pushes it along `axis` in its own
// axes (optionally with a random spin) and detaches it from its parent where it is.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class AutoImpulse : public Component {
 public:
  Vec3 axis{0};         // local direction (and scale) of the push
  float pushForce = 10; // N·s per unit of axis
  bool addRandomRotation = false;  // spin: pushForce × whole numbers in [−180, 179] on each axis

  void Activate();
};

}  // namespace wisp
