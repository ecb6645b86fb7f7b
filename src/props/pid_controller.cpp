/*
 * Computes a clamped PID output from one measurement per call. Update and UpdateAngle check dt,
 * derive the error and both rates from the previous step's values, and pass them to Step, which
 * does the shared arithmetic and stores the new values for the next call.
 */
#include "props/pid_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
void CheckStep(float dt) {
  // Written as a negation so that NaN is rejected too.
  if (!(dt > 0)) throw std::out_of_range("dt");
}
}  // namespace

// For 10 and 350: −340 + 540 = 200, 200 mod 360 = 200, minus 180 gives 20. fmod keeps its
// argument's sign, so a − b must be at least −540.
float PIDController::AngleDifference(float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180.0f; }

float PIDController::Step(float dt, float error, float errorRate, float valueRate, float current) {
  const float p = proportionalGain * error;
  // std::clamp needs its lower bound not above the upper; a saturation of −2 therefore acts as 2.
  const float bound = std::fabs(integralSaturation);
  integrationStored = std::clamp(integrationStored + error * dt, -bound, bound);
  const float i = integralGain * integrationStored;
  errorLast = error;
  valueLast = current;
  velocity = valueRate;
  float measure = 0;
  // On the first step errorLast and valueLast hold no real measurement, so the rates are ignored.
  if (!derivativeInitialized) derivativeInitialized = true;
  else measure = derivativeMeasurement == DerivativeMeasurement::ErrorRateOfChange ? errorRate : -valueRate;
  const float d = derivativeGain * measure;
  return std::min(std::max(p + i + d, outputMin), outputMax);  // safe for crossed limits too
}

float PIDController::Update(float dt, float currentValue, float targetValue) {
  CheckStep(dt);
  const float error = targetValue - currentValue;
  return Step(dt, error, (error - errorLast) / dt, (currentValue - valueLast) / dt, currentValue);
}

float PIDController::UpdateAngle(float dt, float currentAngle, float targetAngle) {
  CheckStep(dt);
  const float error = AngleDifference(targetAngle, currentAngle);
  // Wrapping the error change as well makes a step from 179 to −179 count as 2 degrees, not −358.
  return Step(dt, error, AngleDifference(error, errorLast) / dt, AngleDifference(currentAngle, valueLast) / dt,
              currentAngle);
}

WISP_STRUCT(PIDController) {
  t.Field("proportionalGain", &PIDController::proportionalGain);
  t.Field("integralGain", &PIDController::integralGain);
  t.Field("derivativeGain", &PIDController::derivativeGain);
  t.Field("outputMin", &PIDController::outputMin);
  t.Field("outputMax", &PIDController::outputMax);
  t.Field("integralSaturation", &PIDController::integralSaturation);
  t.Field("derivativeMeasurement", &PIDController::derivativeMeasurement);
}

}  // namespace wisp
