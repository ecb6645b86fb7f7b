// Water: every physics step, each listed body whose collider is inside the water trigger and
// below the water object's own height is pushed up by a continuous force.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

class WaterBehaviour : public Component {
 public:
  std::vector<Ref<Rigidbody>> affectedBodies;  // the bodies that float
  float buoyancyForce = 1;                     // N, upwards

  void OnTriggerStay(Collider& other) override;
};

}  // namespace wisp
