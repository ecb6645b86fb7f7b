// The axes of a thruster craft: each drives one quantity of the craft's rigid body with a PID
// controller whose output, times `power`, is a continuous force or torque every physics step.
//   Horizontal  slides along world x to the selected station, showing a flame on the side it
//               pushes from (thrust to +x shows the left flame)
//   Vertical    holds a height (of `target`, else `height`); may run only while possessed
//   Turret      turns about world up to face `target`
#pragma once

#include <vector>

#include "platform/math/types.h"
#include "platform/scene/component.h"
#include "props/pid_controller.h"

namespace wisp {

class Rigidbody;

class Controller : public Component {
 public:
  PIDController controller;
  float power = 1;  // force (or torque) per unit of controller output
  Ref<Rigidbody> rigidbody;  // its own body, found when it starts

  PIDController& GetController() { return controller; }
  virtual void SetTarget(int index) = 0;
  float Power() const { return power; }
  void SetPower(float value) { power = value; }

  void Start() override;
};

class Horizontal : public Controller {
 public:
  static constexpr float kFlameThreshold = 0.1f;  // flame values below this hide the flame

  std::vector<Ref<Object>> targets;  // the stations
  Ref<Object> flameRight, flameLeft;
  float flameSize = 1;               // flame scale at full thrust
  // ---- run-time state ----
  std::vector<Vec3> targetPositions;  // the stations' world positions when it started
  Vec3 targetPosition{0};             // the selected station

  void SetTarget(int index) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void SetFlame(Object* flame, float value) const;
};

class Vertical : public Controller {
 public:
  Ref<Object> target;  // whose height to hold; empty: `height`
  float height = 2;
  bool enableOnPossess = false;

  void SetTarget(int) override {}
  void SetHeight(float newHeight) { height = newHeight; }
  void Start() override;
  void FixedUpdate() override;
};

class Turret : public Controller {
 public:
  Ref<Object> target;  // what to face

  void SetTarget(int) override {}
  void FixedUpdate() override;
};

}  // namespace wisp
