// One physics step of walking a character towards a point ahead of it: a critically damped step
// of the position (no speed limit) and a turn towards the point by at most maxTurnDegrees.
#pragma once

#include "platform/math/types.h"

namespace wisp {

struct WalkStep {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

// `velocity` is the damping state the caller keeps between steps (units per second).
WalkStep StepTowards(const Vec3& from, const Quat& facing, const Vec3& target, Vec3& velocity, float smoothTime,
                     float maxTurnDegrees, float deltaTime);

}  // namespace wisp
