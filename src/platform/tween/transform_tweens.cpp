/*
 * Builds the tweens that drive a transform's position, rotation or scale. The public functions
 * choose a binding and a kind of motion, and all of them end in Bound, which creates the tween in
 * the TweenSystem for the transform's game object. Motions that need more than one packed end
 * value get the rest written into the tween's slot, or the slot's extras, right after creation and
 * before the tween is returned to the caller.
 */
#include "platform/tween/transform_tweens.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/tween/tween_system.h"

namespace wisp {

using namespace tween_detail;

namespace {

// An axis of 0, 1 or 2 selects x, y or z for a Kind::Float tween; -1 stands for the whole value.
Tween Bound(Kind kind, Binding binding, int axis, Transform& t, const Packed& given, float duration) {
  return TweenSystem::Get().CreateBound(kind, binding, axis, t.gameObject(), given, duration);
}
// The result of Find is dereferenced directly, so pass only a tween that was just created, as the
// helpers below do.
Slot& SlotOf(const Tween& t) { return *TweenSystem::Get().Find(t); }

Tween Vector(Binding b, Transform& t, const Vec3& end, float duration) {
  return Bound(Kind::Vec3, b, -1, t, Traits<Vec3>::Store(end), duration);
}
Tween Axis(Binding b, int axis, Transform& t, float end, float duration) {
  return Bound(Kind::Float, b, axis, t, Traits<float>::Store(end), duration);
}

Tween Rotation(Binding b, Transform& t, const Vec3& euler, float duration, RotateMode mode) {
  // Indexed by the numeric value of RotateMode, so the order here must follow that enum; a mode
  // added there needs an entry here.
  static constexpr Kind kKinds[] = {Kind::Quat, Kind::Euler, Kind::AxisAddWorld, Kind::AxisAddLocal};
  Tween tw = Bound(kKinds[static_cast<int>(mode)], b, -1, t, Traits<Vec3>::Store(euler), duration);
  // Fast shares Kind::Quat with the quaternion tweens but packs Euler angles as a Vec3. This flag
  // records the difference, so dropping it would leave the two indistinguishable.
  SlotOf(tw).eulerGiven = mode == RotateMode::Fast;
  return tw;
}

Tween JumpTo(Binding b, Transform& t, const Vec3& end, float power, int jumps, float duration) {
  Tween tw = Vector(b, t, end, duration);
  Slot& s = SlotOf(tw);
  // Created as a plain Vec3 tween and then switched, so binding, end value and duration stay as
  // Vector set them.
  s.kind = Kind::Jump;
  s.jumpPower = power;
  // Zero or negative counts become a single jump.
  s.jumps = std::max(jumps, 1);
  return tw;
}

Tween Wobble(Kind kind, Binding b, Transform& t, const Vec3& amount, float duration, int vibrato) {
  Tween tw = Bound(kind, b, -1, t, Traits<Vec3>::Store(amount), duration);
  // The slot's jumps field doubles as the vibrato count here, again at least 1.
  SlotOf(tw).jumps = std::max(vibrato, 1);
  return tw;
}

Tween Along(Binding b, Transform& t, std::vector<Vec3> waypoints, float duration, const PathOptions& options) {
  // The packed value stays empty because the waypoints, kept in the extras, describe the motion.
  Tween tw = Bound(Kind::Path, b, -1, t, {}, duration);
  Extras& x = SlotOf(tw).extra();
  x.waypoints = std::move(waypoints);
  x.pathOptions = options;
  return tw;
}

}  // namespace

Tween DOMove(Transform& t, const Vec3& end, float d) { return Vector(Binding::Position, t, end, d); }
Tween DOLocalMove(Transform& t, const Vec3& end, float d) { return Vector(Binding::LocalPosition, t, end, d); }
Tween DOMoveX(Transform& t, float end, float d) { return Axis(Binding::Position, 0, t, end, d); }
Tween DOMoveY(Transform& t, float end, float d) { return Axis(Binding::Position, 1, t, end, d); }
Tween DOMoveZ(Transform& t, float end, float d) { return Axis(Binding::Position, 2, t, end, d); }
Tween DOLocalMoveX(Transform& t, float end, float d) { return Axis(Binding::LocalPosition, 0, t, end, d); }
Tween DOLocalMoveY(Transform& t, float end, float d) { return Axis(Binding::LocalPosition, 1, t, end, d); }
Tween DOLocalMoveZ(Transform& t, float end, float d) { return Axis(Binding::LocalPosition, 2, t, end, d); }

// What the angles mean depends on the mode: an end orientation for some, an added turn for the
// AxisAdd kinds.
Tween DORotate(Transform& t, const Vec3& euler, float d, RotateMode mode) {
  return Rotation(Binding::Rotation, t, euler, d, mode);
}
Tween DOLocalRotate(Transform& t, const Vec3& euler, float d, RotateMode mode) {
  return Rotation(Binding::LocalRotation, t, euler, d, mode);
}
Tween DORotateQuaternion(Transform& t, const Quat& end, float d) {
  return Bound(Kind::Quat, Binding::Rotation, -1, t, Traits<Quat>::Store(end), d);
}
Tween DOLocalRotateQuaternion(Transform& t, const Quat& end, float d) {
  return Bound(Kind::Quat, Binding::LocalRotation, -1, t, Traits<Quat>::Store(end), d);
}
Tween DOLookAt(Transform& t, const Vec3& worldPoint, float d, const Vec3& up) {
  // The identity rotation stored as the end value does not depend on worldPoint. The point and the
  // up vector travel in the extras, marked by lookAt.
  Tween tw = Bound(Kind::Quat, Binding::Rotation, -1, t, Traits<Quat>::Store(Quat(1, 0, 0, 0)), d);
  Extras& x = SlotOf(tw).extra();
  x.lookAt = true;
  x.lookAtPoint = worldPoint;
  x.lookAtUp = up;
  return tw;
}

Tween DOScale(Transform& t, const Vec3& end, float d) { return Vector(Binding::LocalScale, t, end, d); }
// Uniform scale: an end of 2 becomes (2, 2, 2).
Tween DOScale(Transform& t, float end, float d) { return Vector(Binding::LocalScale, t, Vec3(end), d); }
Tween DOScaleX(Transform& t, float end, float d) { return Axis(Binding::LocalScale, 0, t, end, d); }
Tween DOScaleY(Transform& t, float end, float d) { return Axis(Binding::LocalScale, 1, t, end, d); }
Tween DOScaleZ(Transform& t, float end, float d) { return Axis(Binding::LocalScale, 2, t, end, d); }

Tween DOJump(Transform& t, const Vec3& end, float power, int jumps, float d) {
  return JumpTo(Binding::Position, t, end, power, jumps, d);
}
Tween DOLocalJump(Transform& t, const Vec3& end, float power, int jumps, float d) {
  return JumpTo(Binding::LocalPosition, t, end, power, jumps, d);
}

// Punches and shakes of the position bind to the local position only, whereas jumps and paths come
// in both a world and a local form.
Tween DOPunchPosition(Transform& t, const Vec3& punch, float d, int vibrato) {
  return Wobble(Kind::Punch, Binding::LocalPosition, t, punch, d, vibrato);
}
Tween DOPunchScale(Transform& t, const Vec3& punch, float d, int vibrato) {
  return Wobble(Kind::Punch, Binding::LocalScale, t, punch, d, vibrato);
}
// Duration comes before strength here, while the punches take their amount first. Both are floats,
// so swapped arguments still compile. The one strength is used for all three axes.
Tween DOShakePosition(Transform& t, float d, float strength, int vibrato) {
  return Wobble(Kind::Shake, Binding::LocalPosition, t, Vec3(strength), d, vibrato);
}
Tween DOShakeScale(Transform& t, float d, float strength, int vibrato) {
  return Wobble(Kind::Shake, Binding::LocalScale, t, Vec3(strength), d, vibrato);
}

// The waypoints are taken by value and moved all the way into the extras, so a caller that passes
// a temporary or moves its vector in avoids copying the points.
Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float d, const PathOptions& options) {
  return Along(Binding::Position, t, std::move(waypoints), d, options);
}
Tween DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float d, const PathOptions& options) {
  return Along(Binding::LocalPosition, t, std::move(waypoints), d, options);
}

}  // namespace wisp
