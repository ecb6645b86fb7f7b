/*
 * Computes the next pose of a walking body: SmoothDamp moves the position and updates the caller's
 * velocity, while the turn aims along the direction from the old position, not the new one.
 */
#include "ghost/walk_step.h"

#include "platform/math/interpolation.h"
#include "platform/math/rotation.h"

namespace wisp {

WalkStep StepTowards(const Vec3& from, const Quat& facing, const Vec3& target, Vec3& velocity, float smoothTime,
                     float maxDegrees, float stepSeconds) {
  WalkStep step;
  step.position = SmoothDamp(from, target, velocity, smoothTime, kInfinity, stepSeconds);
  step.rotation = RotateTowards(facing, LookRotation(target - from, kUp), maxDegrees);
  return step;
}

}  // namespace wisp
