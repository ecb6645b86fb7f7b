// A recorded session simulates fixed 1/60 s frames, so that its replay is exact. On a machine too
// slow to draw 60 frames a second, several simulated frames run before each drawn one, as many as
// real time asks, so the game keeps its real pace. After a stall (a dragged window, a debugger)
// at most kMaxFramesPerDraw run and the rest of the lost time is let go.
#pragma once

#include <algorithm>

namespace wisp {

class FramePacer {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr int kMaxFramesPerDraw = 8;

  // The simulated frames to run now, `realSeconds` after the last call.
  int FramesFor(double realSeconds) {
    owed_ += std::max(0.0, realSeconds);
    const int due = static_cast<int>((owed_ + kSlack) / kFrameSeconds);
    const int run = std::min(due, kMaxFramesPerDraw);
    owed_ = due > kMaxFramesPerDraw ? 0.0 : std::max(0.0, owed_ - run * kFrameSeconds);
    return run;
  }

 private:
  static constexpr double kSlack = 1e-6;  // a frame that took 1/60 s minus rounding still counts
  double owed_ = 0;                       // real time not yet simulated, seconds
};

}  // namespace wisp
