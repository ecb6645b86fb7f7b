// Scalar and vector interpolation helpers: lerps, move-towards, wrapping, angle differences and
// the critically damped smooth-damp. Angles are in degrees. The overloads without a time step
// use the current frame's Time::deltaTime().
#pragma once

#include <limits>

#include "platform/math/types.h"

namespace wisp {


float Clamp01(float v);

// a + (b - a) * t, with t clamped to [0, 1] (Lerp) or not (LerpUnclamped).
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
float LerpUnclamped(float a, float b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);
// Lerp between two angles in degrees, the short way round.
float LerpAngle(float a, float b, float t);
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Steps from current to target by at most maxDelta (never past the target). A negative
// maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
// MoveTowards for angles in degrees: takes the short way and lands exactly on target.
float MoveTowardsAngle(float current, float target, float maxDelta);

// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced between 0 and length.
float PingPong(float t, float length);
// The shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

// Critically damped spring towards target: reaches it in about smoothTime seconds without
// overshooting. currentVelocity (units per second) is kept by the caller between calls;
// maxSpeed caps the speed (units per second). smoothTime is clamped to at least 0.0001 s.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed = kInfinity);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& currentVelocity, float smoothTime,
                float maxSpeed, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& currentVelocity, float smoothTime,
                float maxSpeed = kInfinity);
// SmoothDamp for angles in degrees, the short way round; velocity in degrees per second.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed = kInfinity);

}  // namespace wisp
