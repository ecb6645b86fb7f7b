/*
 * Turns calls on small tween handles into edits of slots in one shared pool, and fills those slots
 * for the different kinds of animation. A builder has the pool create a slot through Make, then
 * sets the fields its kind needs before handing the handle back. Setters and queries look the slot
 * up again on each call, so a dead handle changes nothing and reads as inactive. Delay, relative
 * and speed settings are ignored once the tween has started, so they must be chained before then.
 * Operations on a target or id match slots by predicate and act on their indices.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/tween/tween_system.h"

namespace wisp {

using namespace tween_detail;

namespace {
TweenSystem& Pool() { return TweenSystem::Get(); }

// Runs fn on the slot only while the handle is live, and returns the same handle either way so
// that chains keep working.
template <class Fn>
Tween& Edit(Tween& t, Fn fn) {
  if (Slot* s = Pool().Find(t)) fn(*s);
  return t;
}

// Dereferences without a check, so it is only for a handle that Make has just returned.
Slot& SlotOf(const Tween& t) { return *Pool().Find(t); }
}  // namespace

// ---- Settings ----

Tween& Tween::SetEase(Ease ease, float overshoot) {
  return Edit(*this, [&](Slot& s) {
    s.ease = ease;
    s.overshoot = overshoot;
    // Without this, a curve given earlier in the chain would still take precedence.
    s.useCurve = false;
  });
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  return Edit(*this, [&](Slot& s) {
    // Returning before useCurve is set keeps the plain ease in force.
    if (curve.empty()) return;
    s.extra().curve = curve;
    s.useCurve = true;
  });
}

Tween& Tween::SetDelay(float seconds) {
  return Edit(*this, [&](Slot& s) {
    // The wait is already over once the tween has started, so a new delay would have nothing to
    // postpone.
    if (s.started) return;
    s.delay = s.delayLeft = std::max(0.0f, seconds);
  });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  return Edit(*this, [&](Slot& s) {
    // Any negative count becomes -1 (endless), and 0 becomes 1: SetLoops(-5) stores -1,
    // SetLoops(0) stores 1.
    s.loops = loops < 0 ? -1 : std::max(loops, 1);
    s.loopType = type;
  });
}

Tween& Tween::SetRelative(bool relative) {
  return Edit(*this, [&](Slot& s) {
    // After From, both ends of the tween are already fixed, so the flag could no longer change
    // them.
    if (!s.started && !s.fromSet) s.relative = relative;
  });
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  return Edit(*this, [&](Slot& s) {
    if (!s.started) s.speedBased = speedBased;
  });
}

Tween& Tween::From(bool relative) {
  // Takes effect at once: the pool reads the current value now, so the property must already hold
  // the value the tween should finish on.
  if (Pool().Find(*this)) Pool().SetupFrom(index_, relative);
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool unscaled) {
  return Edit(*this, [&](Slot& s) {
    s.update = type;
    s.unscaled = unscaled;
  });
}

Tween& Tween::SetTarget(const Handled& target) {
  return Edit(*this, [&](Slot& s) { s.target = KeyOf(target); });
}

Tween& Tween::SetTargetGone() {
  // Slot 0 of the handle table never holds anything: this key never finds its target.
  return Edit(*this, [&](Slot& s) { s.target = {0, ~0u}; });
}

Tween& Tween::SetId(int64_t id) {
  return Edit(*this, [&](Slot& s) { s.id = id; });
}

Tween& Tween::SetAutoKill(bool autoKill) {
  return Edit(*this, [&](Slot& s) { s.autoKill = autoKill; });
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  return Edit(*this, [&](Slot& s) { s.onUpdate = std::move(fn); });
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  return Edit(*this, [&](Slot& s) { s.onStepComplete = std::move(fn); });
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  return Edit(*this, [&](Slot& s) { s.onComplete = std::move(fn); });
}
Tween& Tween::OnKill(std::function<void()> fn) {
  return Edit(*this, [&](Slot& s) { s.onKill = std::move(fn); });
}

// ---- Control and state ----

void Tween::Kill(bool complete) {
  // The pool works on bare indices, so the handle is checked first; otherwise an old handle could
  // act on whatever tween holds the slot now.
  if (Pool().Find(*this)) Pool().Kill(index_, complete);
}
void Tween::Complete() {
  if (Pool().Find(*this)) Pool().Complete(index_);
}
void Tween::Pause() {
  // Only the flag changes; the position and loop count stay, so Play carries on from the same
  // point.
  Edit(*this, [](Slot& s) { s.playing = false; });
}
void Tween::Play() {
  Edit(*this, [](Slot& s) { s.playing = true; });
}
void Tween::Restart(bool includeDelay) {
  if (Pool().Find(*this)) Pool().Restart(index_, includeDelay);
}

bool Tween::IsActive() const { return Pool().Find(*this) != nullptr; }
bool Tween::IsPlaying() const {
  const Slot* s = Pool().Find(*this);
  return s && s->playing && !s->complete;
}
bool Tween::IsComplete() const {
  const Slot* s = Pool().Find(*this);
  return s && s->complete;
}
float Tween::Duration() const {
  const Slot* s = Pool().Find(*this);
  // Until a speed-based tween starts, the field still holds a speed rather than seconds, so 0 is
  // returned instead.
  return s && (s->started || !s->speedBased) ? s->duration : 0;
}
float Tween::Elapsed() const {
  const Slot* s = Pool().Find(*this);
  return s ? static_cast<float>(s->position) : 0;
}
int Tween::CompletedLoops() const {
  const Slot* s = Pool().Find(*this);
  return s ? s->completedLoops : 0;
}

// ---- Builders ----

Tween Tweens::Make(Kind kind, Getter get, Setter set, const Packed& given, float duration) {
  return Pool().Create(kind, std::move(get), std::move(set), given, duration);
}

Tween Tweens::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
  auto getAlpha = [get] { return get().a; };
  // Reads the whole colour again on every write, so changes made to red, green or blue by other
  // code during the fade are kept.
  auto setAlpha = [get, set](float a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return To(std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Tween Tweens::ToRotation(std::function<Quat()> get, std::function<void(Quat)> set, const Quat& end, float duration) {
  return To(std::move(get), std::move(set), end, duration);
}

Tween Tweens::Rotate(std::function<Quat()> get, std::function<void(Quat)> set, const Vec3& eulerDegrees,
                     float duration, RotateMode mode) {
  // Indexed by the RotateMode value, so the order must match that enum: Fast, FastBeyond360,
  // WorldAxisAdd, LocalAxisAdd.
  static constexpr Kind kKinds[] = {Kind::Quat, Kind::Euler, Kind::AxisAddWorld, Kind::AxisAddLocal};
  Tween t = Make(kKinds[static_cast<int>(mode)], MakeGetter<Quat>(std::move(get)), MakeSetter<Quat>(std::move(set)),
                 Traits<Vec3>::Store(eulerDegrees), duration);
  // A Fast rotation runs as a Quat tween although its given value is three Euler angles; this flag
  // makes the start-up code convert them instead of reading them as a quaternion.
  SlotOf(t).eulerGiven = mode == RotateMode::Fast;
  return t;
}

Tween Tweens::Jump(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& end, float jumpPower,
                   int numJumps, float duration) {
  Tween t = Make(Kind::Jump, MakeGetter<Vec3>(std::move(get)), MakeSetter<Vec3>(std::move(set)),
                 Traits<Vec3>::Store(end), duration);
  Slot& s = SlotOf(t);
  s.jumpPower = jumpPower;
  // At least one hop, so a count of 0 still jumps.
  s.jumps = std::max(numJumps, 1);
  return t;
}

Tween Tweens::Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& punch, float duration,
                    int vibrato) {
  Tween t = Make(Kind::Punch, MakeGetter<Vec3>(std::move(get)), MakeSetter<Vec3>(std::move(set)),
                 Traits<Vec3>::Store(punch), duration);
  // For punches the jumps field holds the number of half-swings, and for shakes the number of
  // offsets.
  SlotOf(t).jumps = std::max(vibrato, 1);
  return t;
}

Tween Tweens::Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration, const Vec3& strength,
                    int vibrato) {
  Tween t = Make(Kind::Shake, MakeGetter<Vec3>(std::move(get)), MakeSetter<Vec3>(std::move(set)),
                 Traits<Vec3>::Store(strength), duration);
  SlotOf(t).jumps = std::max(vibrato, 1);
  return t;
}

Tween Tweens::Path(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                   float duration, const PathOptions& options) {
  // No packed end value is given: the route lives in the extras, and the curve is built at
  // start-up, when the first point is known.
  Tween t = Make(Kind::Path, MakeGetter<Vec3>(std::move(get)), MakeSetter<Vec3>(std::move(set)), {}, duration);
  Extras& x = SlotOf(t).extra();
  x.waypoints = std::move(waypoints);
  x.pathOptions = options;
  return t;
}

Tween Tweens::Text(TextSetter set, std::string text, float duration, bool richText, std::string from) {
  // Text needs no getter or packed setter, because its characters are handed to textSet directly.
  Tween t = Make(Kind::Text, nullptr, nullptr, {}, duration);
  Extras& x = SlotOf(t).extra();
  x.textSet = std::move(set);
  x.text = std::move(text);
  x.fromText = std::move(from);
  x.richText = richText;
  return t;
}

Tween Tweens::Call(float delay, std::function<void()> fn) {
  // A tween of no kind and zero length writes no value; the delay supplies the wait and OnComplete
  // makes the call.
  Tween t = Make(Kind::None, nullptr, nullptr, {}, 0);
  t.SetDelay(delay).OnComplete(std::move(fn));
  return t;
}

Tween Tweens::Number(float from, float to, float duration, std::function<void(float)> onValue) {
  // The getter always answers with the constant from, so the start does not depend on when the
  // tween begins.
  return To([from] { return from; }, std::move(onValue), to, duration);
}

// ---- The pool at large ----

int Tweens::Kill(const Handled& target, bool complete) {
  const TargetKey key = KeyOf(target);
  return Pool().ForEachMatching([&](const Slot& s) { return s.target == key; },
                                [&](uint32_t i) { Pool().Kill(i, complete); });
}

int Tweens::KillById(int64_t id, bool complete) {
  // 0 marks a tween without an id, so matching it would kill every tween that was never given one.
  if (id == 0) return 0;
  return Pool().ForEachMatching([&](const Slot& s) { return s.id == id; },
                                [&](uint32_t i) { Pool().Kill(i, complete); });
}

int Tweens::KillAll(bool complete) {
  return Pool().ForEachMatching([](const Slot&) { return true; }, [&](uint32_t i) { Pool().Kill(i, complete); });
}

int Tweens::Pause(const Handled& target) {
  const TargetKey key = KeyOf(target);
  return Pool().ForEachMatching([&](const Slot& s) { return s.target == key; },
                                [&](uint32_t i) { Pool().HandleOf(i).Pause(); });
}

int Tweens::Play(const Handled& target) {
  const TargetKey key = KeyOf(target);
  return Pool().ForEachMatching([&](const Slot& s) { return s.target == key; },
                                [&](uint32_t i) { Pool().HandleOf(i).Play(); });
}

bool Tweens::IsTweening(const Handled& target) {
  const TargetKey key = KeyOf(target);
  // The action is empty because only the number of matches is wanted.
  return Pool().ForEachMatching([&](const Slot& s) { return s.target == key; }, [](uint32_t) {}) > 0;
}

int Tweens::activeCount() { return Pool().activeCount(); }

void Tweens::Reset() { Pool().Reset(); }

}  // namespace wisp
