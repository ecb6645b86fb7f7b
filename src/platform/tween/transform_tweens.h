// Tween builders on transforms. Each tween's target is the transform's object (so
// Tweens::Kill(object) stops it) and it writes the property directly, without accessors.
// Positions are world units, angles Euler degrees, durations seconds; the returned Tween takes
// the usual settings (ease, loops, relative, ...).
#pragma once

#include <vector>

#include "platform/tween/tween.h"

namespace wisp {

class Transform;

Tween DOMove(Transform& t, const Vec3& end, float duration);
Tween DOLocalMove(Transform& t, const Vec3& end, float duration);
Tween DOMoveX(Transform& t, float end, float duration);
Tween DOMoveY(Transform& t, float end, float duration);
Tween DOMoveZ(Transform& t, float end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
Tween DOLocalMoveZ(Transform& t, float end, float duration);

// World rotation to (or by, in the axis-add modes) Euler degrees.
Tween DORotate(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& t, const Quat& end, float duration);
Tween DOLocalRotateQuaternion(Transform& t, const Quat& end, float duration);
// Turns (the shortest way) to face a world point, with `up` kept up; the end rotation is chosen
// when the tween starts.
Tween DOLookAt(Transform& t, const Vec3& worldPoint, float duration, const Vec3& up = kUp);

// Local scale.
Tween DOScale(Transform& t, const Vec3& end, float duration);
Tween DOScale(Transform& t, float uniformEnd, float duration);
Tween DOScaleX(Transform& t, float end, float duration);
Tween DOScaleY(Transform& t, float end, float duration);
Tween DOScaleZ(Transform& t, float end, float duration);

// A jump to a world (or local) point; see Tweens::Jump.
Tween DOJump(Transform& t, const Vec3& end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& t, const Vec3& end, float jumpPower, int numJumps, float duration);

// Swings about the current local value and comes back to it.
Tween DOPunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato = 10);
Tween DOPunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10);
Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10);
Tween DOShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10);

// Along waypoints in world space (DOPath) or in the parent's space (DOLocalPath), starting from
// where the object is.
Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, const PathOptions& options = {});
Tween DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, const PathOptions& options = {});

}  // namespace wisp
