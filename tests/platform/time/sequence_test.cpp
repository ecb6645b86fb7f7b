/*
 * Runs coroutine sequences in a headless world and checks on which frame, and in which phase, a
 * wait lets the body go on. A component's coroutine goes to StartSequence, Step advances the
 * frames, and the marks the body left are compared. Marks are appended in the order the code runs,
 * so the vector shows how far a body has come. The last two tests read the scheduler's running
 * count after the owner is destroyed or the body throws.
 */
#include "platform/time/sequence.h"
#include "support/headless.h"

namespace wisp {
namespace {

struct Runner : Component {
  std::vector<std::string> marks;
  Sequence Waits(double seconds) {
    marks.push_back("before");
    co_await Wait(seconds);
    marks.push_back("after@" + std::to_string(Time::frameCount()));
  }
  Sequence Realtime(double seconds) {
    co_await WaitRealtime(seconds);
    marks.push_back("real");
  }
  Sequence Child() {
    marks.push_back("child-start");
    co_await NextFrame();
    marks.push_back("child-end");
  }
  Sequence Parent() {
    co_await Child();
    marks.push_back("parent-after-child");
  }
  Sequence Fixed() {
    co_await NextFixedStep();
    marks.push_back(Time::inFixedTimeStep() ? "in-fixed" : "outside");
  }
};

class SequenceTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // gtest builds a new fixture for each test, so marks starts out empty.
    runnerPtr = &Object::Create("runner").AddComponent<Runner>();
  }
  Runner* runnerPtr = nullptr;
  Runner& runner() { return *runnerPtr; }
};

TEST_F(SequenceTest, CodeBeforeTheFirstWaitRunsInsideTheCall) {
  runner().StartSequence(runner().Waits(1));
  EXPECT_EQ(runner().marks, std::vector<std::string>{"before"});
}

TEST_F(SequenceTest, AZeroSecondWaitResumesOnALaterFrame) {
  // This uses up frame 1, so the resume is expected on frame 2 and not inside StartSequence.
  Step();
  runner().StartSequence(runner().Waits(0));
  EXPECT_EQ(runner().marks.size(), 1u);
  Step();
  EXPECT_EQ(runner().marks.back(), "after@2");
}

TEST_F(SequenceTest, WaitsCountScaledTimeAndRealtimeWaitsIgnoreTheScale) {
  Time::SetTimeScale(0.5f);
  runner().StartSequence(runner().Waits(1));
  runner().StartSequence(runner().Realtime(1));
  Step(60);  // one real second, half a game second
  EXPECT_EQ(runner().marks.back(), "real");
  // 120 frames of 1/60 s at half scale add up to the one game second that Waits asked for.
  Step(60);
  EXPECT_EQ(runner().marks.back(), "after@120");
}

TEST_F(SequenceTest, AnAwaitedSequenceRunsToItsEndFirst) {
  runner().StartSequence(runner().Parent());
  EXPECT_EQ(runner().marks, std::vector<std::string>{"child-start"});
  Step();
  EXPECT_EQ(runner().marks, (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
}

TEST_F(SequenceTest, WaitUntilChecksOnLaterFrames) {
  bool ready = true;
  struct U : Component {
    int resumed = -1;
    Sequence Go(bool* r) {
      co_await WaitUntil([r] { return *r; });
      resumed = static_cast<int>(Time::frameCount());
    }
  };
  U& u = Object::Create("u").AddComponent<U>();
  ready = false;
  u.StartSequence(u.Go(&ready));
  Step(3);
  EXPECT_EQ(u.resumed, -1);
  ready = true;
  // The three frames before saw false, so frame 4 is the first whose check can pass.
  Step();
  EXPECT_EQ(u.resumed, 4);
}

TEST_F(SequenceTest, FixedStepWaitsResumeInsideThePhysicsStep) {
  runner().StartSequence(runner().Fixed());
  // Three frames are 0.05 s, enough for a 0.02 s physics step to fall due; a single frame would
  // not be.
  Step(3);
  EXPECT_EQ(runner().marks, std::vector<std::string>{"in-fixed"});
}

TEST_F(SequenceTest, ASequenceEndsWithItsDestroyedObject) {
  runner().StartSequence(runner().Waits(1));
  Destroy(runner().gameObject());
  Step(120);
  EXPECT_EQ(SequenceScheduler::Get().runningCount(), 0u);
}

TEST_F(SequenceTest, AThrowingSequenceIsStoppedWithALogLine) {
  struct Thrower : Component {
    Sequence Go() {
      co_await NextFrame();
      throw std::runtime_error("boom");
    }
  };
  Thrower& t = Object::Create("t").AddComponent<Thrower>();
  t.StartSequence(t.Go());
  Step(2);
  EXPECT_TRUE(LoggedContaining("timed sequence stopped: boom"));
  EXPECT_EQ(SequenceScheduler::Get().runningCount(), 0u);
}

}  // namespace
}  // namespace wisp
