// What each kind of tween reads, how it finds its end, and what it writes at a given eased
// fraction of a loop.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/rotation.h"
#include "platform/scene/object.h"
#include "platform/tween/text_reveal.h"
#include "platform/tween/tween_system.h"

namespace wisp::tween_detail {

namespace {

// How many packed floats the kind's arithmetic uses. The default of 3 covers Vec3, Jump, Euler,
// the axis-add kinds, Punch and Shake; Quat needs all four.
int Components(Kind kind) {
  switch (kind) {
    case Kind::Float: return 1;
    case Kind::Vec2: return 2;
    case Kind::Quat:
    case Kind::Vec4: return 4;
    default: return 3;
  }
}

Packed Add(const Packed& a, const Packed& b, int n) {
  Packed r;
  for (int i = 0; i < n; ++i) r.v[i] = a.v[i] + b.v[i];
  return r;
}
Packed Sub(const Packed& a, const Packed& b, int n) {
  Packed r;
  for (int i = 0; i < n; ++i) r.v[i] = a.v[i] - b.v[i];
  return r;
}
// start + change * f
Packed Along(const Packed& start, const Packed& change, float f, int n) {
  Packed r;
  for (int i = 0; i < n; ++i) r.v[i] = start.v[i] + change.v[i] * f;
  return r;
}
float Length(const Packed& a, int n) {
  float sq = 0;
  for (int i = 0; i < n; ++i) sq += a.v[i] * a.v[i];
  return std::sqrt(sq);
}

Vec3 V3(const Packed& p) { return Traits<Vec3>::Load(p); }
Quat Q(const Packed& p) { return Traits<Quat>::Load(p); }

// The lookup result is used unchecked, so the owner must still be alive, and tweens with a Custom
// binding must not come here.
Transform& OwnerTransform(const Slot& s) {
  return static_cast<Object*>(handles::Lookup(s.owner.index, s.owner.generation))->transform();
}

Vec3 ReadVec3(Transform& t, Binding b) {
  switch (b) {
    case Binding::Position: return t.position();
    case Binding::LocalPosition: return t.localPosition();
    default: return t.localScale();
  }
}
void WriteVec3(Transform& t, Binding b, const Vec3& v) {
  switch (b) {
    case Binding::Position: t.SetPosition(v); break;
    case Binding::LocalPosition: t.SetLocalPosition(v); break;
    default: t.SetLocalScale(v); break;
  }
}

// The hop over the straight line: a parabola per jump, rising with out-quad to `power` at its
// middle and falling back with in-quad.
float JumpHeight(float e, float power, int jumps) {
  // Both ends return exactly 0 so that the tween lands on its end point; eases that overshoot past
  // 0 or 1 get no hop there either.
  if (jumps <= 0 || e <= 0 || e >= 1) return 0;
  const float x = e * jumps;
  const float f = x - std::floor(x);
  // With power 2 and 2 jumps, e = 0.125 gives x = 0.25, half = 0.5 and a height of 2 * (1 - 0.25)
  // = 1.5; the peak of 2 comes at e = 0.25.
  const float half = f < 0.5f ? 2 * f : 2 - 2 * f;  // 0 -> 1 -> 0 over one jump
  return power * (1 - (1 - half) * (1 - half));
}

// A hash rather than a random generator: the same seed, knot and axis give the same number from -1
// to 1 at every step, so a shake can be evaluated at any fraction without stored offsets.
float Noise(uint32_t seed, uint32_t knot, int axis) {
  uint32_t h = seed * 0x9E3779B1u ^ (knot + 1) * 0x85EBCA77u ^ static_cast<uint32_t>(axis + 1) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h) / 4294967295.0f * 2 - 1;
}

// Offsets that jump between random points `vibrato` times, fading out to none at the end.
Vec3 ShakeOffset(uint32_t seed, float e, int vibrato, const Vec3& strength) {
  const int knots = std::max(1, vibrato);
  const float x = std::clamp(e, 0.0f, 1.0f) * knots;
  // At e = 1, x equals knots; the cap keeps k in the last segment, where w becomes 1.
  const int k = std::min(static_cast<int>(x), knots - 1);
  auto knot = [&](int j) {
    // The first and last knots are zero, so the shake starts and ends at rest.
    if (j <= 0 || j >= knots) return Vec3(0);
    return Vec3(Noise(seed, j, 0), Noise(seed, j, 1), Noise(seed, j, 2)) * strength;
  };
  // With vibrato 10 and e = 0.25, x = 2.5, so the result lies halfway between knots 2 and 3,
  // scaled by 0.75 for the fade.
  const float w = x - static_cast<float>(k);
  return (knot(k) + (knot(k + 1) - knot(k)) * w) * (1 - std::clamp(e, 0.0f, 1.0f));
}

// The turn a Fast rotation given in Euler degrees ends at.
Quat EulerEnd(const Slot& s, const Quat& current) {
  const Vec3 euler = V3(s.given);
  return EulerToQuat(s.relative ? QuatToEuler(current) + euler : euler);
}

// Works out the total change that Apply scales, and the distance needed for speed-based timing. It
// needs start and end to be set for the kinds that use them.
void Derive(Slot& s) {
  const int n = Components(s.kind);
  float distance = 0;
  switch (s.kind) {
    case Kind::Float:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::Jump:
    case Kind::Euler:
      // For a jump this is the straight line from start to end; the height of the hops adds
      // nothing to the distance.
      s.change = Sub(s.end, s.start, n);
      distance = Length(s.change, n);
      break;
    case Kind::Quat: distance = Angle(Q(s.start), Q(s.end)); break;
    case Kind::AxisAddWorld:
    case Kind::AxisAddLocal:
    case Kind::Punch:
    case Kind::Shake:
      // These kinds have no end value: what was given is itself the change, in degrees for the
      // axis-add kinds.
      s.change = s.given;
      distance = Length(s.change, 3);
      break;
    case Kind::Path: distance = s.extras->path.length(); break;
    case Kind::Text: distance = static_cast<float>(s.extras->textLength); break;
    case Kind::None: break;
  }
  // The duration holds a speed until here and seconds afterwards: 10 units at speed 5 become 2 s.
  // A speed of zero or less gives a duration of 0. Running this twice would take the seconds for a
  // speed.
  if (s.speedBased) s.duration = s.duration > 0 ? distance / s.duration : 0;
}

void ApplyPath(Slot& s, float e) {
  const Extras& x = *s.extras;
  WriteCurrent(s, Traits<Vec3>::Store(x.path.PointAt(e)));
  // With a Custom binding there is only a setter for the point, and no transform to turn.
  if (!x.pathOptions.orientToPath || s.binding == Binding::Custom) return;
  const Vec3 dir = x.path.DirectionAt(e);
  // A zero direction defines no facing, so the last rotation stays.
  if (glm::dot(dir, dir) == 0) return;
  const Quat look = LookRotation(dir, x.pathOptions.up);
  Transform& t = OwnerTransform(s);
  // The rotation is set in the same space as the path: world for Position, the parent's for
  // LocalPosition.
  if (s.binding == Binding::Position) t.SetRotation(look);
  else t.SetLocalRotation(look);
}

void ApplyText(Slot& s, float e) {
  Extras& x = *s.extras;
  // Rounds to the nearest character: with 7 characters, e = 0.5 gives 3.5 and shows 4. The clamp
  // keeps overshooting eases within the text.
  const int shown = static_cast<int>(std::lround(std::clamp(e, 0.0f, 1.0f) * x.textLength));
  // Skips the setter, and the building of a string, on steps that reveal nothing new.
  if (shown == x.shownCharacters) return;
  x.shownCharacters = shown;
  if (x.textSet) x.textSet(TypedText(x.text, shown, x.richText, x.fromText));
}

}  // namespace

void ReadCurrent(Slot& s, Packed& raw) {
  if (s.binding == Binding::Custom) {
    if (s.get) s.get(raw);
    return;
  }
  Transform& t = OwnerTransform(s);
  if (s.binding == Binding::Rotation) raw = Traits<Quat>::Store(t.rotation());
  else if (s.binding == Binding::LocalRotation) raw = Traits<Quat>::Store(t.localRotation());
  else raw = Traits<Vec3>::Store(ReadVec3(t, s.binding));
  // A single-axis tween is a Float, so its component moves to slot 0, where the one-component
  // arithmetic looks for it.
  if (s.axis >= 0) raw = {{raw.v[s.axis], 0, 0, 0}};
}

void WriteCurrent(Slot& s, const Packed& raw) {
  if (s.binding == Binding::Custom) {
    if (s.set) s.set(raw);
    return;
  }
  Transform& t = OwnerTransform(s);
  if (s.binding == Binding::Rotation) {
    t.SetRotation(Q(raw));
  } else if (s.binding == Binding::LocalRotation) {
    t.SetLocalRotation(Q(raw));
  } else if (s.axis >= 0) {
    // Reads the other two components afresh on each write, so separate tweens on x and y of one
    // object can run together.
    Vec3 v = ReadVec3(t, s.binding);
    v[s.axis] = raw.v[0];
    WriteVec3(t, s.binding, v);
  } else {
    WriteVec3(t, s.binding, V3(raw));
  }
}

void Startup(Slot& s) {
  s.started = true;
  // From has already fixed start and end; reading the property again would pick up the value From
  // wrote and lose the real destination.
  if (s.fromSet) {
    Derive(s);
    return;
  }
  Packed raw;
  const int n = Components(s.kind);
  switch (s.kind) {
    case Kind::Float:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::Jump:
      ReadCurrent(s, raw);
      s.start = raw;
      s.end = s.relative ? Add(raw, s.given, n) : s.given;
      break;
    case Kind::Quat: {
      ReadCurrent(s, raw);
      s.start = raw;
      const Quat current = Q(raw);
      // Multiplying on the right applies the relative turn about the object's own axes.
      Quat end = s.relative ? current * Q(s.given) : Q(s.given);
      if (s.eulerGiven) end = EulerEnd(s, current);
      // A look-at target overrides any given rotation and is measured from the object's world
      // position at this moment, so movement during the delay is taken into account.
      if (s.extras && s.extras->lookAt) {
        const Vec3 from = OwnerTransform(s).position();
        end = LookRotation(s.extras->lookAtPoint - from, s.extras->lookAtUp);
      }
      s.end = Traits<Quat>::Store(end);
      break;
    }
    case Kind::Euler:
      ReadCurrent(s, raw);
      // Keeps plain angles instead of a quaternion, so an end of 720 degrees is not folded into a
      // shorter turn.
      s.start = Traits<Vec3>::Store(QuatToEuler(Q(raw)));
      s.end = s.relative ? Add(s.start, s.given, 3) : s.given;
      break;
    case Kind::AxisAddWorld:
    case Kind::AxisAddLocal:
    case Kind::Punch:
    case Kind::Shake:
      ReadCurrent(s, raw);
      s.start = raw;
      break;
    case Kind::Path: {
      ReadCurrent(s, raw);
      s.start = raw;
      Extras& x = *s.extras;
      std::vector<Vec3> points;
      points.reserve(x.waypoints.size() + 1);
      points.push_back(V3(raw));
      // Relative waypoints are all offsets from the starting point, not from the waypoint before:
      // from x = 5, offsets 1 and 2 give 6 and 7.
      for (const Vec3& w : x.waypoints) points.push_back(s.relative ? V3(raw) + w : w);
      x.path.Build(std::move(points), x.pathOptions.type, x.pathOptions.closed);
      break;
    }
    case Kind::Text: {
      // One step per character of the longer text: the old one is typed over, then cleared.
      Extras& x = *s.extras;
      x.textLength = std::max(VisibleCharacterCount(x.text, x.richText), VisibleCharacterCount(x.fromText, false));
      break;
    }
    case Kind::None: break;
  }
  Derive(s);
}

// The reverse of Startup: the current value becomes the end and the given one the start. It runs
// while the chain is being built, ahead of any delay.
void SetupFrom(Slot& s, bool relative) {
  if (s.started) return;
  Packed raw;
  const int n = Components(s.kind);
  switch (s.kind) {
    case Kind::Float:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
      ReadCurrent(s, raw);
      s.start = relative ? Add(raw, s.given, n) : s.given;
      s.end = raw;
      break;
    case Kind::Quat: {
      ReadCurrent(s, raw);
      const Quat current = Q(raw);
      Quat from = relative ? current * Q(s.given) : Q(s.given);
      if (s.eulerGiven) {
        const Vec3 euler = V3(s.given);
        // Does the same as EulerEnd, but with the relative flag passed to From instead of the one
        // stored in the slot.
        from = EulerToQuat(relative ? QuatToEuler(current) + euler : euler);
      }
      s.start = Traits<Quat>::Store(from);
      s.end = raw;
      break;
    }
    case Kind::Euler: {
      ReadCurrent(s, raw);
      const Packed current = Traits<Vec3>::Store(QuatToEuler(Q(raw)));
      s.start = relative ? Add(current, s.given, 3) : s.given;
      s.end = current;
      break;
    }
    default: return;  // jumps, paths, punches, shakes and text only go forwards
  }
  s.fromSet = true;
  // Startup, which normally derives the change, has not run yet, and Apply needs it for the kinds
  // that interpolate linearly.
  s.change = Sub(s.end, s.start, n);
  // Puts the property on its start value at once, so the old value does not show during a delay.
  Apply(s, 0, 0);
}

void Apply(Slot& s, float e, int loop) {
  const int n = Components(s.kind);
  // Whole loops passed count as extra change: start 0, change 10, loop 2 and e = 0.5 give 25.
  const float f = static_cast<float>(loop) + e;
  switch (s.kind) {
    case Kind::None: break;
    case Kind::Float:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4: WriteCurrent(s, Along(s.start, s.change, f, n)); break;
    case Kind::Jump: {
      Packed p = Along(s.start, s.change, f, 3);
      // Uses e rather than f, because the hops repeat in each loop while the base line moves on.
      p.v[1] += JumpHeight(e, s.jumpPower, s.jumps);
      WriteCurrent(s, p);
      break;
    }
    case Kind::Quat: WriteCurrent(s, Traits<Quat>::Store(SlerpUnclamped(Q(s.start), Q(s.end), e))); break;
    case Kind::Euler: WriteCurrent(s, Traits<Quat>::Store(EulerToQuat(V3(Along(s.start, s.change, f, 3))))); break;
    case Kind::AxisAddWorld:
    case Kind::AxisAddLocal: {
      // Scales the angles before converting them, so turns beyond 360 degrees are played in full.
      const Quat turn = EulerToQuat(V3(s.change) * f);
      const Quat start = Q(s.start);
      // The order decides the axes: turn on the left uses those of the tween's space, turn on the
      // right the object's own.
      WriteCurrent(s, Traits<Quat>::Store(s.kind == Kind::AxisAddWorld ? turn * start : start * turn));
      break;
    }
    case Kind::Punch: {
      // With 10 half-swings, e = 0.05 gives 0.95 of the punch and e = 0.15 gives -0.85; the factor
      // 1 - e fades it to nothing at the end.
      const float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(s.jumps) * e) * (1 - e);
      WriteCurrent(s, Along(s.start, s.change, swing, 3));
      break;
    }
    case Kind::Shake:
      WriteCurrent(s, Traits<Vec3>::Store(V3(s.start) + ShakeOffset(s.seed, e, s.jumps, V3(s.change))));
      break;
    case Kind::Path: ApplyPath(s, e); break;
    case Kind::Text: ApplyText(s, e); break;
  }
}

}  // namespace wisp::tween_detail
