// The tween engine: value animations that advance every frame (or every physics step) and call
// back when they end. It owns the pool of running tweens, their timing, eases, loops and
// callbacks; it knows objects only through generational handles (a tween dies with its target)
// and transforms only through the builders of transform_tweens.h. It knows nothing of physics,
// UI or the game: those plug in through getter/setter accessors.
//
// Making a tween
//   Tween t = Tweens::To(getter, setter, end, duration);   // float, Vec2, Vec3, Vec4, Color, Quat
//   Tweens::ToFloat / ToColor / ToAlpha / ToRotation / Rotate / Jump / Punch / Shake / Path
//   Tweens::Text(setter, text, duration)                    // types a string out
//   Tweens::Call(delay, fn), Tweens::Number(from, to, duration, onValue)   // no target property
//   DOMove(transform, end, duration) and friends             // transform_tweens.h
// A builder returns a Tween handle; settings chain and may be given in any order on the frame
// the tween is made:
//   DOMoveY(t, 1, 0.6f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InSine).OnComplete(fn);
//
// Settings (defaults in brackets)
//   SetEase(ease [OutQuad]) or SetEase(curve)   the curve's key times are stretched over one loop
//   SetDelay(seconds [0])         waited once, before the first loop; not repeated by loops
//   SetLoops(n [1], type [Restart])   -1 loops forever. Restart jumps back to the start, Yoyo
//                                 plays every second loop backwards in time, Incremental
//                                 continues from where the last loop ended
//   SetThereAndBack()             two passes, there and back: SetLoops(2, Yoyo)
//   SetRelative()                 the end is start + the value given
//   SetSpeedBased()               the duration given is a speed (units, or degrees, per second):
//                                 duration = distance / speed, worked out when the tween starts
//   From(relative [false])        goes from the value given to the current one; the target
//                                 jumps to the given value at once (SetRelative no longer
//                                 applies: From takes its own flag)
//   SetUpdate(type [Frame], unscaled [false])   Frame tweens advance after the timed sequences
//                                 of each frame by Time::deltaTime (or unscaledDeltaTime);
//                                 Fixed tweens advance in every physics step by 0.02 s
//   SetTarget(object or component), SetId(id)    for Tweens::Kill; a tween dies silently (no
//                                 callbacks) once its target or its transform's object is
//                                 destroyed, but keeps running while they are inactive
//   SetAutoKill(false)            keeps a completed tween so it can Restart
// Callbacks: OnUpdate (after each step's value is set), OnStepComplete (after each loop, the last
// too), OnComplete (after the last loop), OnKill (when the tween dies, unless with its target).
//
// Timing: the start value is read when the delay is over (at the tween's first step when there
// is none), so a tween made during Update already moves in that frame's tween phase. A tween of
// 1 s at 60 frames per second therefore completes in the 60th frame's tween phase. Tweens made
// by a tween callback wait for the next pass. Tweens advance in the order they were made, so of
// two tweens writing one property the later one wins.
//
// Control: Kill(complete [false]) (with complete, the value jumps to its end and OnStepComplete
// and OnComplete run first), Complete(), Pause(), Play(), Restart(), IsActive(), IsPlaying().
// Tweens::Kill(target, complete) kills every tween of a target; Tweens::KillAll; Tweens::Reset
// drops everything without callbacks (tests, shutdown). An endless tween that is completed ends
// at the end of its current loop.
//
// Rotation modes (RotateMode): Fast turns the shortest way (slerp to the Euler rotation);
// FastBeyond360 tweens the Euler angles themselves, so 720 about y is two full turns;
// WorldAxisAdd and LocalAxisAdd add the given Euler turn (always relative) about the axes of the
// tween's space or of the object itself.
//
// Jumps: the horizontal coordinates go to the end at constant speed while the height goes
// linearly from start to end plus a hop that rises to the jump power with out-quad and falls back
// with in-quad, once per jump; the whole is then eased by the tween's ease.
//
// The first use of Tweens hooks the pool into LoopPhase::Tweens and LoopPhase::FixedTweens of the
// player loop; nothing else needs installing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/scene/handle.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_value.h"

namespace wisp {

enum class LoopType { Restart, Yoyo, Incremental };
enum class UpdateType { Frame, Fixed };
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };
enum class PathType { Linear, CatmullRom };

// Options of a path tween.
struct PathOptions {
  PathType type = PathType::Linear;
  bool closed = false;        // returns to the first point at the end
  bool orientToPath = false;  // transform paths only: forward follows the path
  Vec3 up = kUp;              // up while orienting
};

// A handle on a tween in the pool. Empty or dead handles read as inactive and ignore calls.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // An empty curve leaves the ease as it was.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetThereAndBack() { return SetLoops(2, LoopType::Yoyo); }
  Tween& SetRelative(bool relative = true);
  Tween& SetSpeedBased(bool speedBased = true);
  Tween& From(bool relative = false);
  Tween& SetUpdate(UpdateType type, bool unscaled = false);
  Tween& SetTarget(const Handled& target);
  // An empty reference is a target already gone: the tween dies at its next step.
  template <class T>
  Tween& SetTarget(const Ref<T>& target) {
    if (T* t = target.get()) return SetTarget(static_cast<const Handled&>(*t));
    return SetTargetGone();
  }
  Tween& SetId(int64_t id);  // 0 means none
  Tween& SetAutoKill(bool autoKill);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  void Restart(bool includeDelay = true);

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one loop (known once a speed-based tween has started).
  float Duration() const;
  // Seconds into the current loop.
  float Elapsed() const;
  int CompletedLoops() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenSystem;
  Tween& SetTargetGone();
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

class Tweens {
 public:
  using TextSetter = std::function<void(const std::string&)>;

  // A tween of any property through its accessors; T is float, Vec2, Vec3, Vec4, Color or Quat
  // (a Quat turns the shortest way).
  template <class T, class Get, class Set>
  static Tween To(Get get, Set set, const T& end, float duration) {
    using namespace tween_detail;
    return Make(Traits<T>::kKind, MakeGetter<T>(std::move(get)), MakeSetter<T>(std::move(set)),
                Traits<T>::Store(end), duration);
  }
  static Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return To(std::move(get), std::move(set), end, duration);
  }
  static Tween ToColor(std::function<Color()> get, std::function<void(Color)> set, const Color& end,
                       float duration) {
    return To(std::move(get), std::move(set), end, duration);
  }
  // Only the alpha of a colour.
  static Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
  // The shortest way to `end`.
  static Tween ToRotation(std::function<Quat()> get, std::function<void(Quat)> set, const Quat& end,
                          float duration);
  // To (or, for the axis-add modes, by) Euler degrees, in the given mode.
  static Tween Rotate(std::function<Quat()> get, std::function<void(Quat)> set, const Vec3& eulerDegrees,
                      float duration, RotateMode mode = RotateMode::Fast);
  // Jumps to `end`: `jumpPower` is the height of each hop (world units) over the straight line.
  static Tween Jump(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& end, float jumpPower,
                    int numJumps, float duration);
  // Swings by `punch` about the start and back, `vibrato` half-swings, fading out.
  static Tween Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& punch,
                     float duration, int vibrato = 10);
  // Shakes about the start by up to `strength` per axis, `vibrato` new offsets, fading out.
  static Tween Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                     const Vec3& strength = Vec3(1), int vibrato = 10);
  // From the current value through the waypoints, at constant speed along the path.
  static Tween Path(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                    float duration, const PathOptions& options = {});
  // Types `text` out over `duration`, overwriting `from` character by character (a longer `from`
  // is cleared to the end). With richText, tags such as <b> appear whole and take no time.
  static Tween Text(TextSetter set, std::string text, float duration, bool richText = true, std::string from = "");
  // Calls `fn` after `delay` seconds.
  static Tween Call(float delay, std::function<void()> fn);
  // A number going from `from` to `to`, handed to `onValue` every step.
  static Tween Number(float from, float to, float duration, std::function<void(float)> onValue);

  // Kills the tweens of a target (an object or a component) or of an id; returns how many.
  static int Kill(const Handled& target, bool complete = false);
  static int KillById(int64_t id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Pause(const Handled& target);
  static int Play(const Handled& target);
  static bool IsTweening(const Handled& target);
  static int activeCount();
  // Drops every tween without running callbacks.
  static void Reset();

  // The builders' common entry (transform builders use their own).
  static Tween Make(tween_detail::Kind kind, tween_detail::Getter get, tween_detail::Setter set,
                    const tween_detail::Packed& given, float duration);
};

template <>
struct EnumNames<LoopType> {
  static constexpr const char* kTypeName = "LoopType";
  static constexpr EnumName kNames[] = {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
};
template <>
struct EnumNames<UpdateType> {
  static constexpr const char* kTypeName = "UpdateType";
  static constexpr EnumName kNames[] = {{"Frame", 0}, {"Fixed", 1}};
};
template <>
struct EnumNames<RotateMode> {
  static constexpr const char* kTypeName = "RotateMode";
  static constexpr EnumName kNames[] = {{"Fast", 0}, {"FastBeyond360", 1}, {"WorldAxisAdd", 2}, {"LocalAxisAdd", 3}};
};
template <>
struct EnumNames<PathType> {
  static constexpr const char* kTypeName = "PathType";
  static constexpr EnumName kNames[] = {{"Linear", 0}, {"CatmullRom", 1}};
};

}  // namespace wisp
