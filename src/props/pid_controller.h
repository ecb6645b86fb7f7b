// A PID controller for one axis: a plain value owned by the component that steers the axis. Each
// step takes the time step, the measured value and the target and returns an output clamped to
// [outputMin, outputMax]. The stored integral is clamped to ±integralSaturation, so a saturation
// of 0 switches the integral term off. The derivative term measures either minus the rate of
// change of the value (no kick when the target jumps) or the rate of change of the error. The
// first step after creation or Reset has no derivative term.
#pragma once

#include "platform/reflect/codec.h"

namespace wisp {

enum class DerivativeMeasurement { Velocity, ErrorRateOfChange };

template <>
struct EnumNames<DerivativeMeasurement> {
  static constexpr const char* kTypeName = "DerivativeMeasurement";
  static constexpr EnumName kNames[] = {{"Velocity", 0}, {"ErrorRateOfChange", 1}};
};

struct PIDController {
  float proportionalGain = 3;
  float integralGain = 3;
  float derivativeGain = 3;
  float outputMin = -1;
  float outputMax = 1;
  float integralSaturation = 0;
  DerivativeMeasurement derivativeMeasurement = DerivativeMeasurement::Velocity;
  // ---- state carried from step to step ----
  float valueLast = 0;
  float errorLast = 0;
  float integrationStored = 0;
  float velocity = 0;  // the last measured rate of change of the value
  bool derivativeInitialized = false;

  // One step for a linear quantity. A non-positive dt throws std::out_of_range naming "dt".
  float Update(float dt, float currentValue, float targetValue);
  // One step for an angle in degrees: every difference is taken the short way round.
  float UpdateAngle(float dt, float currentAngle, float targetAngle);
  // The signed difference a − b in [−180, 180) degrees.
  static float AngleDifference(float a, float b);
  void Reset() { derivativeInitialized = false; }

 private:
  float Step(float dt, float error, float errorRate, float valueRate, float current);
};

}  // namespace wisp
