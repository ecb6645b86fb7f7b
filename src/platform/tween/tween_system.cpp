/*
 * Runs the tween pool: it hands out slots, steps them in creation order, fires their callbacks and
 * recycles them. RunPass calls Advance for playing tweens of its update type; Advance writes
 * values through ApplyAt and ends in Finish and, with auto-kill, Die. Callbacks can re-enter the
 * pool, so busy_ counts the passes and callbacks in progress, Die leaves the slot in place, and
 * Flush recycles it once the count is back to zero. After a callback, generation and epoch tell
 * whether the tween is still on the same run.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

using namespace tween_detail;

namespace {
// Frame and physics steps are floats: 60 steps of 1/60 s or 50 of 0.02 s may add up to a hair
// under one second. Ends this close count as reached.
constexpr double kEpsilon = 1e-5;

float EaseAt(const Slot& s, float f) {
  if (s.useCurve) {
    const AnimationCurve& c = s.extras->curve;
    // f runs over the curve's own time range: with keys from 2 to 6, f = 0.25 evaluates at 3.
    return c.Evaluate(c.startTime() + f * (c.endTime() - c.startTime()));
  }
  return EaseValue(s.ease, f, s.overshoot);
}

// The value at fraction f of loop `loop`: Yoyo plays odd loops backwards in time, Incremental
// moves each loop on by one whole change.
void ApplyAt(Slot& s, int loop, float f) {
  // Flipping before easing retraces the same motion: loop 1 at f = 0.25 shows what loop 0 showed
  // at 0.75.
  if (s.loopType == LoopType::Yoyo && (loop & 1)) f = 1 - f;
  Apply(s, EaseAt(s, f), s.loopType == LoopType::Incremental ? loop : 0);
}

void ResetSlot(Slot& s) {
  // The generation survives the wipe, so handles to the slot's earlier tweens still fail in Find.
  const uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
}
}  // namespace

namespace tween_detail {
TargetKey KeyOf(const Handled& h) { return {h.handleIndex(), h.handleGeneration()}; }
bool Alive(const TargetKey& key) { return key.empty() || handles::Lookup(key.index, key.generation) != nullptr; }
}  // namespace tween_detail

TweenSystem& TweenSystem::Get() {
  static TweenSystem system;
  return system;
}

TweenSystem::TweenSystem() {
  chunks_.push_back(std::make_unique<Chunk>());
}

uint32_t TweenSystem::Allocate() {
  Flush();
  if (!free_.empty()) {
    const uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  const uint32_t i = slotCount_++;
  if ((i >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
  return i;
}

Tween TweenSystem::Create(Kind kind, Getter get, Setter set, const Packed& given, float duration) {
  const uint32_t i = Allocate();
  Slot& s = slot(i);
  s.alive = true;
  s.kind = kind;
  s.get = std::move(get);
  s.set = std::move(set);
  s.given = given;
  s.duration = std::max(0.0f, duration);
  s.seed = nextSeed_++;
  order_.push_back(i);
  ++live_;
  return Tween(i, s.generation);
}

Tween TweenSystem::CreateBound(Kind kind, Binding binding, int axis, Object& object, const Packed& given,
                               float duration) {
  Tween t = Create(kind, nullptr, nullptr, given, duration);
  Slot& s = slot(t.index_);
  s.binding = binding;
  s.axis = static_cast<int8_t>(axis);
  s.owner = s.target = KeyOf(object);
  return t;
}

Slot* TweenSystem::Find(const Tween& t) {
  if (t.index_ == 0 || t.index_ >= slotCount_) return nullptr;
  Slot& s = slot(t.index_);
  return s.alive && s.generation == t.generation_ ? &s : nullptr;
}

Tween TweenSystem::HandleOf(uint32_t index) const { return Tween(index, slot(index).generation); }

void TweenSystem::RunPass(UpdateType type) {
  Flush();
  ++busy_;
  const float scaled = type == UpdateType::Fixed ? Time::fixedDeltaTime() : Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  const size_t n = order_.size();  // tweens made during the pass wait for the next one
  for (size_t j = 0; j < n && j < order_.size(); ++j) {
    const uint32_t i = order_[j];
    Slot& s = slot(i);
    if (!s.alive || s.update != type) continue;
    // A tween whose object is gone ends silently: no last value is written and onKill does not
    // run.
    if (!Alive(s.target) || !Alive(s.owner)) {
      Die(i, false);
      continue;
    }
    if (!s.playing || s.complete) continue;
    Advance(i, type == UpdateType::Frame && s.unscaled ? real : scaled);
  }
  --busy_;
  Flush();
}

void TweenSystem::Advance(uint32_t i, float dt) {
  Slot& s = slot(i);
  if (s.delayLeft > 0) {
    s.delayLeft -= dt;
    if (s.delayLeft > kEpsilon) return;
    // Time past the delay goes into the first loop: 0.01 s left and a 0.016 s step move it 0.006
    // s.
    dt = std::max(0.0f, -s.delayLeft);
    s.delayLeft = 0;
  }
  if (!s.started) Startup(s);
  s.position += dt;
  bool wrapped = false;
  // One step may cross several loop ends: an endless 1 s loop at position 2.25 wraps twice, firing
  // onStepComplete each time, and goes on at 0.25 in loop 2.
  while (s.position >= s.duration - kEpsilon) {
    if (wrapped && s.duration <= 0) break;  // an endless loop of no length: one loop per step
    wrapped = true;
    const int loop = s.completedLoops++;
    s.position = std::max(0.0, s.position - s.duration);
    if (s.loops >= 0 && s.completedLoops >= s.loops) {
      if (Finish(i) && s.autoKill) Die(i, true);
      return;
    }
    ApplyAt(s, loop, 1);
    if (!Fire(i, &Slot::onStepComplete) || !s.playing) return;
  }
  // A loop of no length already stands at its end; applying here would use the next loop's number
  // and push an Incremental tween one change too far.
  if (!(wrapped && s.duration <= 0))
    ApplyAt(s, s.completedLoops, s.duration > 0 ? static_cast<float>(s.position / s.duration) : 1);
  if (s.onUpdate) Fire(i, &Slot::onUpdate);
}

bool TweenSystem::Finish(uint32_t i) {
  Slot& s = slot(i);
  if (!s.started) Startup(s);
  // With 3 loops the last is number 2; an endless tween ends on the loop it is in.
  const int last = s.loops >= 0 ? std::max(s.loops, 1) - 1 : s.completedLoops;
  s.completedLoops = last + 1;
  s.position = s.duration;
  s.delayLeft = 0;
  s.complete = true;
  ++s.epoch;
  ApplyAt(s, last, 1);
  return Fire(i, &Slot::onUpdate) && Fire(i, &Slot::onStepComplete) && Fire(i, &Slot::onComplete);
}

bool TweenSystem::Fire(uint32_t i, std::function<void()> Slot::*callback) {
  Slot& s = slot(i);
  if (!(s.*callback)) return true;
  const uint32_t generation = s.generation, epoch = s.epoch;
  // Run a moved-out copy, so the callback may replace itself or kill its tween.
  std::function<void()> fn = std::move(s.*callback);
  s.*callback = nullptr;
  ++busy_;
  fn();
  --busy_;
  // Put back only if the tween survived and the callback did not install another in its place.
  if (s.generation == generation && !(s.*callback)) s.*callback = std::move(fn);
  return s.alive && s.generation == generation && s.epoch == epoch;
}

void TweenSystem::Die(uint32_t i, bool callbacks) {
  Slot& s = slot(i);
  if (!s.alive) return;
  s.alive = false;
  // Handles go stale at once, though the slot stays in place until Flush. The count skips 0 when
  // it wraps.
  if (++s.generation == 0) s.generation = 1;
  ++s.epoch;
  --live_;
  dead_.push_back(i);
  if (callbacks && s.onKill) {
    std::function<void()> fn = std::move(s.onKill);
    s.onKill = nullptr;
    ++busy_;
    fn();
    --busy_;
  }
}

void TweenSystem::Flush() {
  if (busy_ > 0 || dead_.empty()) return;
  // Dead indices leave order_ before their slots are freed; otherwise a reused slot would be
  // listed twice and stepped twice a pass.
  std::erase_if(order_, [this](uint32_t i) { return !slot(i).alive; });
  for (uint32_t i : dead_) {
    ResetSlot(slot(i));
    free_.push_back(i);
  }
  dead_.clear();
}

void TweenSystem::Kill(uint32_t i, bool complete) {
  Slot& s = slot(i);
  if (!s.alive) return;
  const uint32_t generation = s.generation;
  if (!Alive(s.target) || !Alive(s.owner)) {
    Die(i, false);
  } else {
    if (complete && !s.complete) Finish(i);
    // Finish's callbacks may have killed the tween already; a restart from one of them does not
    // save it, unlike in Complete.
    if (s.alive && s.generation == generation) Die(i, true);
  }
  Flush();
}

void TweenSystem::Complete(uint32_t i) {
  Slot& s = slot(i);
  if (!s.alive || s.complete) return;
  if (!Alive(s.target) || !Alive(s.owner)) {
    Die(i, false);
  } else if (Finish(i) && s.autoKill) {
    Die(i, true);
  }
  Flush();
}

void TweenSystem::Restart(uint32_t i, bool includeDelay) {
  Slot& s = slot(i);
  if (!s.alive) return;
  ++s.epoch;
  s.complete = false;
  s.playing = true;
  s.completedLoops = 0;
  s.position = 0;
  s.delayLeft = includeDelay ? s.delay : 0;
  if (s.extras) s.extras->shownCharacters = -1;
  // started stays set, so the start captured the first time is kept, and it is written at once
  // even when a delay follows.
  if (s.started && Alive(s.target) && Alive(s.owner)) ApplyAt(s, 0, 0);
}

void TweenSystem::SetupFrom(uint32_t i, bool relative) {
  Slot& s = slot(i);
  if (s.alive && Alive(s.target) && Alive(s.owner)) tween_detail::SetupFrom(s, relative);
}

int TweenSystem::activeCount() const { return live_; }

void TweenSystem::Reset() {
  if (busy_ > 0) {  // from inside a callback: the running pass must still find its slots
    for (size_t j = 0; j < order_.size(); ++j) Die(order_[j], false);
    return;
  }
  for (uint32_t i = 1; i < slotCount_; ++i) {
    Slot& s = slot(i);
    // Live tweens get a new generation here so old handles miss; dead ones got theirs in Die.
    if (s.alive && ++s.generation == 0) s.generation = 1;
    ResetSlot(s);
  }
  slotCount_ = 1;
  free_.clear();
  dead_.clear();
  order_.clear();
  live_ = 0;
  nextSeed_ = 1;  // shakes repeat exactly from a reset
}

}  // namespace wisp
