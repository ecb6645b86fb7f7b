// How tweened values are stored: every tweenable type packs into four floats, so one pool of
// tweens serves floats, vectors, colours and rotations alike. Used by the tween builders; game
// code never needs it.
#pragma once

#include <functional>

#include "platform/math/types.h"

namespace wisp::tween_detail {

struct Packed {
  float v[4] = {0, 0, 0, 0};
};

// What a tween does with its values.
enum class Kind : uint8_t {
  None,          // no value: a timer that only calls back
  Float,         // 1, 2, 3 or 4 floats, interpolated linearly
  Vec2,
  Vec3,
  Vec4,
  Quat,          // a rotation, the shortest way (slerp)
  Euler,         // a rotation as Euler degrees: may turn more than 360 degrees
  AxisAddWorld,  // a rotation added on top of the start, about the space's axes
  AxisAddLocal,  // a rotation added on top of the start, about the object's own axes
  Jump,          // a position with jumps added to its height
  Punch,         // a position or scale that oscillates about its start and comes back
  Shake,         // a position or scale shaken about its start, coming back at the end
  Path,          // a position along waypoints
  Text,          // a string typed out
};

template <class T>
struct Traits;
template <>
struct Traits<float> {
  static constexpr Kind kKind = Kind::Float;
  static Packed Store(float f) { return {{f, 0, 0, 0}}; }
  static float Load(const Packed& v) { return v.v[0]; }
};
template <>
struct Traits<Vec2> {
  static constexpr Kind kKind = Kind::Vec2;
  static Packed Store(const Vec2& a) { return {{a.x, a.y, 0, 0}}; }
  static Vec2 Load(const Packed& v) { return {v.v[0], v.v[1]}; }
};
template <>
struct Traits<Vec3> {
  static constexpr Kind kKind = Kind::Vec3;
  static Packed Store(const Vec3& a) { return {{a.x, a.y, a.z, 0}}; }
  static Vec3 Load(const Packed& v) { return {v.v[0], v.v[1], v.v[2]}; }
};
template <>
struct Traits<Vec4> {
  static constexpr Kind kKind = Kind::Vec4;
  static Packed Store(const Vec4& a) { return {{a.x, a.y, a.z, a.w}}; }
  static Vec4 Load(const Packed& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
};
template <>
struct Traits<Color> {
  static constexpr Kind kKind = Kind::Vec4;
  static Packed Store(const Color& c) { return {{c.r, c.g, c.b, c.a}}; }
  static Color Load(const Packed& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
};
template <>
struct Traits<Quat> {
  static constexpr Kind kKind = Kind::Quat;
  static Packed Store(const Quat& q) { return {{q.x, q.y, q.z, q.w}}; }
  static Quat Load(const Packed& v) { return Quat(v.v[3], v.v[0], v.v[1], v.v[2]); }
};

using Getter = std::function<void(Packed&)>;
using Setter = std::function<void(const Packed&)>;

template <class T, class Get>
Getter MakeGetter(Get get) {
  return [g = std::move(get)](Packed& out) { out = Traits<T>::Store(g()); };
}
template <class T, class Set>
Setter MakeSetter(Set set) {
  return [s = std::move(set)](const Packed& in) { s(Traits<T>::Load(in)); };
}

}  // namespace wisp::tween_detail
