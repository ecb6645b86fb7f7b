// The pool behind Tween handles: slots in fixed chunks (they never move, so a callback may
// start or kill tweens while the pool runs), kept in creation order, advanced by the player
// loop's tween phases. Slots of dead tweens are reused only between passes. Internal to tween/.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/path_geometry.h"
#include "platform/tween/tween.h"

namespace wisp {

class Object;

namespace tween_detail {

// What a tween writes to when it has no accessors: a property of its object's transform.
enum class Binding : uint8_t { Custom, Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// A generational handle on an object or component, held without its type. Generation 0 is no
// target (handle slot indices may be 0).
struct TargetKey {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool empty() const { return generation == 0; }
  friend bool operator==(const TargetKey&, const TargetKey&) = default;
};

// The rarely used parts of a tween, allocated only for the tweens that need them.
struct Extras {
  AnimationCurve curve;
  PathGeometry path;
  std::vector<Vec3> waypoints;  // the path after its start point
  PathOptions pathOptions;
  std::function<void(const std::string&)> textSet;
  std::string text, fromText;
  bool richText = true;
  int textLength = 0;        // visible characters of `text`
  int shownCharacters = -1;  // what the setter last received
  bool lookAt = false;  // a rotation that ends looking at lookAtPoint
  Vec3 lookAtPoint{0};
  Vec3 lookAtUp = kUp;
};

struct Slot {
  // Read by every step, kept together at the front.
  uint32_t generation = 1;
  uint32_t epoch = 0;  // bumped by every restart, completion and kill, so callers see changes
  bool alive = false;
  bool playing = true;
  bool started = false;
  bool complete = false;
  bool unscaled = false;
  bool useCurve = false;
  Kind kind = Kind::None;
  Binding binding = Binding::Custom;
  int8_t axis = -1;  // one axis of a Vec3 transform property, or -1 for all of it
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  UpdateType update = UpdateType::Frame;
  int loops = 1;
  int completedLoops = 0;
  int jumps = 1;         // jump count, or punch/shake vibrato
  float jumpPower = 0;
  float overshoot = kDefaultOvershoot;
  float duration = 0;    // one loop, seconds (a speed until a speed-based tween starts)
  float delayLeft = 0;
  double position = 0;   // seconds into the current loop
  TargetKey target;
  TargetKey owner;       // the object whose transform a bound tween writes
  Packed start, change;
  Setter set;
  std::function<void()> onUpdate;

  // Read when the tween starts, loops or ends.
  bool relative = false;
  bool speedBased = false;
  bool fromSet = false;     // From() chose the start
  bool eulerGiven = false;  // a Quat tween given as Euler degrees
  bool autoKill = true;
  float delay = 0;
  uint32_t seed = 0;
  int64_t id = 0;
  Packed given, end;
  Getter get;
  std::function<void()> onStepComplete, onComplete, onKill;
  std::unique_ptr<Extras> extras;

  Extras& extra() {
    if (!extras) extras = std::make_unique<Extras>();
    return *extras;
  }
};

TargetKey KeyOf(const Handled& h);
bool Alive(const TargetKey& key);

// Kind by kind: reading the start, the value at an eased fraction, the value at rest.
void ReadCurrent(Slot& s, Packed& raw);
void WriteCurrent(Slot& s, const Packed& raw);
// Captures the start (and the end of a relative tween) and turns a speed into a duration.
void Startup(Slot& s);
// The start of a From() tween: the current value becomes the end, `given` the start.
void SetupFrom(Slot& s, bool relative);
// Sets the property to the value at eased fraction `e` of loop `loop`.
void Apply(Slot& s, float e, int loop);

}  // namespace tween_detail

class TweenSystem {
 public:
  static TweenSystem& Get();

  Tween Create(tween_detail::Kind kind, tween_detail::Getter get, tween_detail::Setter set,
               const tween_detail::Packed& given, float duration);
  // A tween writing a transform property of `object`; its target is the object.
  Tween CreateBound(tween_detail::Kind kind, tween_detail::Binding binding, int axis, Object& object,
                    const tween_detail::Packed& given, float duration);

  // The live slot of a handle, or null.
  tween_detail::Slot* Find(const Tween& t);
  Tween HandleOf(uint32_t index) const;

  void Kill(uint32_t index, bool complete);
  void Complete(uint32_t index);
  void Restart(uint32_t index, bool includeDelay);
  void SetupFrom(uint32_t index, bool relative);

  // Applies `fn(index)` to every live tween matching `pred`; returns how many.
  template <class Pred, class Fn>
  int ForEachMatching(Pred pred, Fn fn);
  int activeCount() const;
  void Reset();

  // One pass over the tweens of an update type (the player loop's hooks call these).
  void RunPass(UpdateType type);

 private:
  static constexpr uint32_t kChunkBits = 10;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  using Chunk = std::array<tween_detail::Slot, kChunkSize>;

  TweenSystem();
  tween_detail::Slot& slot(uint32_t i) { return (*chunks_[i >> kChunkBits])[i & (kChunkSize - 1)]; }
  const tween_detail::Slot& slot(uint32_t i) const { return (*chunks_[i >> kChunkBits])[i & (kChunkSize - 1)]; }
  uint32_t Allocate();
  void Advance(uint32_t index, float dt);
  // Sets the end state and runs the end callbacks; false when a callback restarted or killed it.
  bool Finish(uint32_t index);
  void Die(uint32_t index, bool callbacks);
  // Runs a callback of a slot; false when the tween was killed, restarted or completed meanwhile.
  bool Fire(uint32_t index, std::function<void()> tween_detail::Slot::*callback);
  // Reuses dead slots once no pass or callback can still be looking at them.
  void Flush();

  std::vector<std::unique_ptr<Chunk>> chunks_;
  uint32_t slotCount_ = 1;  // slot 0 is never used, so an empty handle finds nothing
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dead_;
  std::vector<uint32_t> order_;  // live slots in creation order
  int busy_ = 0;                 // passes and callbacks running
  int live_ = 0;
  uint32_t nextSeed_ = 1;
};

template <class Pred, class Fn>
int TweenSystem::ForEachMatching(Pred pred, Fn fn) {
  int count = 0;
  ++busy_;
  const size_t n = order_.size();  // tweens made by the callbacks are not visited
  for (size_t j = 0; j < n; ++j) {
    const uint32_t i = order_[j];
    tween_detail::Slot& s = slot(i);
    if (s.alive && pred(s)) {
      fn(i);
      ++count;
    }
  }
  --busy_;
  Flush();
  return count;
}

}  // namespace wisp
