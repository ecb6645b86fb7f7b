/*
 * Checks a countdown that writes its remaining seconds to the HUD label and calls two event lists
 * when time runs out, the second only if no goal was reached. Each test builds its timer on an
 * inactive object, sets it up, then activates it and steps frames. The probe records what fired
 * and when, which gives both the order and the timing.
 */
#include "scripting/countdown_timer.h"

#include "scripting/level_fixture.h"

namespace wisp {
namespace {

class CountdownTimerTest : public testing::LevelFixture {
 protected:
  CountdownTimer& MakeTimer(int seconds) {
    Object& o = Object::Create("timer");
    // Keeping the object inactive holds back the start until the seconds, the text and the events
    // are in place; a timer started earlier would run without them.
    o.SetActive(false);
    CountdownTimer& timer = o.AddComponent<CountdownTimer>();
    timer.time = seconds;
    WireProbe(timer.OnCountdownFinish, "finish");
    WireProbe(timer.OnCountdownFinishWithNoGoals, "no goals");
    return timer;
  }
  void Begin(CountdownTimer& timer) {
    timer.gameObject().SetActive(true);
    Step();  // the timer starts before the first frame's update
  }
};

TEST_F(CountdownTimerTest, TheLabelCountsDownOneNumberASecondAndNeverShowsZero) {
  CountdownTimer& timer = MakeTimer(10);
  Begin(timer);
  EXPECT_TRUE(countdown->gameObject().activeSelf());
  std::vector<std::string> shown{countdown->text};
  for (int frame = 0; frame < 60 * 11; ++frame) {
    Step();
    // Text is sampled only while the label is active and only when it changes, so ten seconds give
    // ten entries, from 10 down to 1.
    if (countdown->gameObject().activeSelf() && countdown->text != shown.back()) shown.push_back(countdown->text);
  }
  std::vector<std::string> expected;
  for (int i = 10; i >= 1; --i) expected.push_back("TIME STOP\n" + std::to_string(i));
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  ASSERT_EQ(probe->TimesOf("finish").size(), 1u);
  // The timer starts in the first frame, at time kFrame, so it ends ten seconds after that.
  EXPECT_NEAR(probe->TimesOf("finish")[0], 10 + testing::kFrame, 0.02);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"finish", "no goals"}));
}

TEST_F(CountdownTimerTest, AGoalReachedInTimeKeepsTheFailureEventQuiet) {
  CountdownTimer& timer = MakeTimer(3);
  Begin(timer);
  // With the frame in Begin this is 121 frames, about 2 s of the 3; the next 70 carry it past the
  // end.
  Step(120);
  timer.SetGoalsAchieved();
  Step(70);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"finish"}));
  timer.goalAchieved = false;  // nothing fires again once the time is up
  Step(120);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"finish"}));
}

TEST_F(CountdownTimerTest, ZeroSecondsFinishesWithinTheStartStep) {
  struct Case {
    bool goal;
    std::vector<std::string> fired;
  };
  for (const Case& c : {Case{false, {"finish", "no goals"}}, Case{true, {"finish"}}}) {
    probe->calls.clear();
    CountdownTimer& timer = MakeTimer(0);
    timer.goalAchieved = c.goal;
    timer.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(probe->Names(), c.fired);
    // The firing carries the time of the single frame just stepped, so it did not wait for a later
    // one.
    EXPECT_NEAR(probe->calls.front().at, Time::time(), 1e-9);  // within the start of this frame
    EXPECT_FALSE(countdown->gameObject().activeSelf());
  }
}

TEST_F(CountdownTimerTest, ItCountsFromItsOwnStartNotTheLevelStart) {
  Step(30);
  CountdownTimer& timer = MakeTimer(2);
  timer.baseText = "HURRY";
  Begin(timer);
  EXPECT_EQ(countdown->text, "HURRY\n2");
  // Starting the level must not restart the count. The timer is still quiet 119 frames after its
  // own start, 1.98 s, and has fired by 121. Counting from the world's start, 30 frames earlier,
  // would have fired too soon.
  StartLevel();
  Step(119);
  EXPECT_TRUE(probe->calls.empty());
  Step(2);
  EXPECT_EQ(probe->Count("finish"), 1);
}

}  // namespace
}  // namespace wisp
