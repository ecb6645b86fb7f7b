// One physics step of a walking body: a critically damped step from where it is towards a target
// (no speed limit) and a turn towards the target of at most `maxDegrees`, world up kept.
#pragma once

#include "platform/math/types.h"

namespace wisp {

struct WalkStep {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

// `velocity` is the damping state (units per second), kept by the caller between steps.
WalkStep StepTowards(const Vec3& from, const Quat& facing, const Vec3& target, Vec3& velocity, float smoothTime,
                     float maxDegrees, float stepSeconds);

}  // namespace wisp
