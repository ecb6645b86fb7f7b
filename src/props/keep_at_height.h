// A hover controller: every physics step a PID controller on the height error pushes the body
// towards the height of `targetHeight` (and carries its weight when it uses gravity). The force is
// limited to 200 N.
//
// With e the height error (only its vertical part is non-zero) and Δt the physics step:
//   F = Kp·e + Ki·Σe·Δt + Kd·(e − e_previous)/Δt, applied as −F
// so positive gains pull the body back and damp its motion. Σe sums the errors of the earlier
// steps (the current one is added after the force is worked out).
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

class KeepAtHeight : public Component {
 public:
  static constexpr float kMaxForce = 200;  // N

  Ref<Object> targetHeight;  // the object whose height is the target
  float Kp = 0, Ki = 0, Kd = 0;
  Vec3 totalError{0};
  Vec3 lastError{0};
  Ref<Rigidbody> rb;         // its own body, found when created

  void Awake() override;
  void FixedUpdate() override;

 private:
  // The controller's force for the current error (before the weight is added); updates the
  // error memory.
  Vec3 ControlForce(const Vec3& error, float dt);
};

}  // namespace wisp
