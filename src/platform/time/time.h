// Game time: scaled and unscaled clocks, the time scale, the fixed physics step and the target
// frame rate. One clock for the process, advanced by the player loop; read anywhere.
#pragma once

#include <cstdint>

namespace wisp {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // seconds per physics step

  // Seconds of the current frame, scaled by timeScale (the fixed step inside a fixed step).
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  // Seconds since the game started: scaled, and real.
  static double time() { return inFixedStep_ ? fixedTime_ : time_; }
  static double unscaledTime() { return unscaledTime_; }
  static double fixedTime() { return fixedTime_; }
  static double realtimeSinceStartup() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static int64_t frameCount() { return frameCount_; }
  static bool inFixedTimeStep() { return inFixedStep_; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // The player loop's side.
  static void Reset();
  static void BeginFrame(double unscaledSeconds);
  static int FixedStepsDue();  // how many fixed steps this frame runs (at most a few)
  static void BeginFixedStep();
  static void EndFixedStep();

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double fixedTime_ = 0;
  static inline float timeScale_ = 1;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
  static inline int targetFrameRate_ = -1;
};

}  // namespace wisp
