/*
 * Eases a position towards a target and turns the facing by a capped angle. The turn aims from the
 * position before the step, not from step.position.
 */
#include "control/walk_step.h"

#include "platform/math/interpolation.h"
#include "platform/math/rotation.h"

namespace wisp {

WalkStep StepTowards(const Vec3& from, const Quat& facing, const Vec3& target, Vec3& velocity, float smoothTime,
                     float maxTurnDegrees, float deltaTime) {
  WalkStep step;
  step.position = SmoothDamp(from, target, velocity, smoothTime, kInfinity, deltaTime);
  step.rotation = RotateTowards(facing, LookRotation(target - from, kUp), maxTurnDegrees);
  return step;
}

}  // namespace wisp
