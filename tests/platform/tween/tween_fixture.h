// A headless world with an empty tween pool before and after each test.
#pragma once

#include "platform/tween/tween.h"
#include "support/headless.h"

namespace wisp::testing {

class TweenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Tweens::Reset();
  }
  void TearDown() override {
    Tweens::Reset();
    HeadlessTest::TearDown();
  }
  // Frames at 1/60 s until `seconds` of game time have passed.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
};

}  // namespace wisp::testing
