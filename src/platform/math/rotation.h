// Rotation helpers on the world's axes (+x right, +y up, +z forward; a rotation's forward is its
// rotation of +z). Quaternion math is standard, so a yaw of +90 degrees about +y turns +z into
// +x, and a positive signed angle about +y goes from +z towards +x. Angles are in degrees.
#pragma once

#include "platform/math/types.h"

namespace wisp {

// The rotation of `degrees` about `axis` (need not be unit length).
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation that turns +z to `forward` keeping its up as close to `up` as possible. Identity
// for a zero forward; a forward parallel to up picks another up.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// The shortest rotation that turns direction `from` into direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);

// The angle between two directions, in [0, 180]; 0 when either is zero.
float Angle(const Vec3& from, const Vec3& to);
// The angle between two directions seen around `axis`, in [-180, 180]: positive when turning
// from `from` to `to` is a positive (right-hand) turn about `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// The angle of the rotation that takes a to b, in [0, 180].
float Angle(const Quat& a, const Quat& b);

// Turns `from` towards `to` by at most maxDegrees, the shortest way; lands exactly on `to`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// Spherical interpolation between rotations, the shortest way; t clamped to [0, 1] or not.
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
// Spherical interpolation between directions: the direction turns at constant angular speed and
// the length is interpolated linearly; t clamped to [0, 1].
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);

}  // namespace wisp
