// The frame of the animators: the live list, the LoopPhase::Animators hook and the state machine
// step (advance, animation events, one transition, IK pass).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/animation_event_calls.h"
#include "platform/anim/animator.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

namespace {

// In the order they were enabled.
std::vector<Ref<Animator>>& Live() {
  static std::vector<Ref<Animator>> live;
  return live;
}

// Loops crossed in one frame beyond this are skipped (a state of a few milliseconds played at a
// huge speed would otherwise fire its events thousands of times).
constexpr int kMaxLoopsPerFrame = 64;

}  // namespace

void Animator::OnEnable() {
  Live().push_back(Ref<Animator>(this));
  if (disabledOnce_ && !keepStateOnDisable && controller_) EnterState(controller_->defaultState(), 0);
}

void Animator::OnDisable() {
  std::erase_if(Live(), [this](const Ref<Animator>& r) { return r.get() == this || !r; });
  disabledOnce_ = true;
}

void Animator::UpdateAll() {
  const float dt = Time::deltaTime();
  const std::vector<Ref<Animator>> snapshot = Live();  // animation events may enable or disable animators
  for (const Ref<Animator>& r : snapshot)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->UpdateFrame(dt);
}

void Animator::UpdateFrame(float deltaTime) {
  if (controller_ && state_ >= 0) {
    AdvanceState(deltaTime);
    if (controller_ && state_ >= 0) TryTransition();
    if (controller_ && state_ >= 0) ApplyPose(deltaTime);
  }
  if (ikPass) RunIKPass();
}

void Animator::AdvanceState(float deltaTime) {
  const AnimatorStateDef& s = controller_->states()[state_];
  const float from = normalizedTime_;
  normalizedTime_ += std::max(speed, 0.0f) * s.speed * deltaTime / s.duration;
  FireEvents(from, normalizedTime_);
}

// Fires the events of the current state whose times lie in (from, to], or [from, to] right after
// the state was entered; a looping state fires them again on every loop.
void Animator::FireEvents(float from, float to) {
  const bool inclusive = justEntered_;
  justEntered_ = false;
  const std::shared_ptr<const AnimatorController> keep = controller_;  // a receiver may replace it
  const int index = state_;
  const AnimatorStateDef& s = keep->states()[index];
  if (s.events.empty()) return;
  const int first = s.loop ? static_cast<int>(std::floor(from)) : 0;
  const int last = s.loop ? std::min(static_cast<int>(std::floor(to)), first + kMaxLoopsPerFrame) : 0;
  for (int loop = first; loop <= last; ++loop) {
    for (const AnimationEventDef& e : s.events) {
      const float at = static_cast<float>(loop) + e.time;
      const bool due = (inclusive ? at >= from : at > from) && at <= to;
      if (!due) continue;
      SendAnimationEvent(gameObject(), e);
      if (controller_ != keep || state_ != index) return;  // the receiver changed the state
    }
  }
}

bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Parameter* p = FindParam(c.parameter, c.type);
    const float v = p ? p->value : 0;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::Trigger: holds = v != 0; break;
      case AnimatorConditionMode::Equals:
        holds = c.type == AnimatorParameterType::Bool ? (v != 0) == (c.threshold != 0) : v == c.threshold;
        break;
      case AnimatorConditionMode::NotEquals: holds = v != c.threshold; break;
      case AnimatorConditionMode::Greater: holds = v > c.threshold; break;
      case AnimatorConditionMode::Less: holds = v < c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::TryTransition() {
  const auto& transitions = controller_->transitions();
  for (const bool fromAny : {true, false}) {
    for (const AnimatorTransitionDef& t : transitions) {
      if (fromAny ? t.from != -1 : t.from != state_) continue;
      if (fromAny && t.to == state_ && !t.canTransitionToSelf) continue;
      if (t.exitTime && normalizedTime_ < *t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      for (const AnimatorCondition& c : t.conditions)
        if (c.mode == AnimatorConditionMode::Trigger) params_.find(c.parameter)->second.value = 0;
      BeginCrossFade(state_, normalizedTime_, t.duration);
      EnterState(t.to, 0);
      return true;
    }
  }
  return false;
}

}  // namespace wisp
