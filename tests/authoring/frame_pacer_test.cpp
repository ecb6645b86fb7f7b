// A recorded session keeps real pace whatever the machine draws: one second of real time runs
// sixty 1/60 s frames at any drawing rate, and a stall is not raced through afterwards.
#include "frame_pacer.h"

#include <gtest/gtest.h>

namespace wisp {
namespace {

TEST(FramePacerTest, OneSecondOfRealTimeRunsSixtyFramesAtAnyDrawingRate) {
  for (int drawnPerSecond : {144, 120, 60, 30, 24, 15, 10}) {
    SCOPED_TRACE(drawnPerSecond);
    FramePacer pacer;
    int frames = 0;
    for (int i = 0; i < drawnPerSecond; ++i) frames += pacer.FramesFor(1.0 / drawnPerSecond);
    EXPECT_NEAR(frames, 60, 1);
  }
}

TEST(FramePacerTest, AFifteenthOfASecondRunsFourFrames) {
  FramePacer pacer;
  EXPECT_EQ(pacer.FramesFor(1.0 / 15), 4);
  EXPECT_EQ(pacer.FramesFor(1.0 / 15), 4);
}

TEST(FramePacerTest, AStallRunsAtMostABatchAndThePaceResumes) {
  FramePacer pacer;
  EXPECT_EQ(pacer.FramesFor(2.0), FramePacer::kMaxFramesPerDraw);
  EXPECT_EQ(pacer.FramesFor(1.0 / 60), 1);
  EXPECT_EQ(pacer.FramesFor(0), 0);
  EXPECT_EQ(pacer.FramesFor(-1), 0);  // a clock that went back counts nothing
}

}  // namespace
}  // namespace wisp
