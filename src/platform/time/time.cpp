#include "platform/time/time.h"

#include <algorithm>

namespace wisp {

namespace {
constexpr float kMaxFrameDelta = 1.0f / 3.0f;  // a slow frame never runs more than ~16 steps
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = unscaledTime_ = fixedTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  inFixedStep_ = false;
  targetFrameRate_ = -1;
}

void Time::BeginFrame(double unscaledSeconds) {
  unscaledDeltaTime_ = static_cast<float>(std::min<double>(unscaledSeconds, kMaxFrameDelta));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

int Time::FixedStepsDue() {
  // Steps are due while the fixed clock is behind the frame clock; a tiny epsilon keeps 0.02
  // steps from drifting against 1/60 frames.
  const double behind = time_ - fixedTime_;
  int steps = static_cast<int>((behind + 1e-9) / kFixedDeltaTime);
  if (steps > kMaxFixedStepsPerFrame) {
    fixedTime_ = time_ - kMaxFixedStepsPerFrame * kFixedDeltaTime;
    steps = kMaxFixedStepsPerFrame;
  }
  return std::max(steps, 0);
}

void Time::BeginFixedStep() {
  fixedTime_ += kFixedDeltaTime;
  inFixedStep_ = true;
}

void Time::EndFixedStep() { inFixedStep_ = false; }

}  // namespace wisp
