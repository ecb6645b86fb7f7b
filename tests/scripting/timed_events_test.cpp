/*
 * Checks delayed and looped events, a call-driven countdown with a follow-up sequence, and two
 * gates that pass or block on a flag. Each test wires event lists to one Clock component, which
 * keeps firing times or names depending on the method called. Frames are then stepped at 60 a
 * second and the records compared with the expected schedule.
 */
#include "core/game_manager.h"
#include "platform/reflect/type_registry.h"
#include "scripting/condition_gates.h"
#include "scripting/countdown_event.h"
#include "scripting/delayed_event.h"
#include "support/headless.h"

namespace wisp {
namespace {

// Records the game time of every firing of the event lists it is wired to.
struct Clock : Component {
  // Filled by Mark only; Note adds to names instead, so a list wired with a note leaves no time
  // here.
  std::vector<double> at;
  std::vector<std::string> names;
  void Mark() { at.push_back(Time::time()); }
  void Note(std::string n) { names.push_back(std::move(n)); }
};

WISP_COMPONENT(Clock, Component) {
  t.Method("Mark", &Clock::Mark);
  t.Method("Note", &Clock::Note);
}

class TimedEventsTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    clock = &Object::Create("clock").AddComponent<Clock>();
  }
  // Wires `list` to call clock.Mark (or Note(name)) as a level author would.
  void Wire(EventListBase& list, const std::string& note = "") {
    EventCall call;
    call.targetObject = &clock->gameObject();
    call.targetComponent = clock;
    call.onObject = false;
    // The method must match the argument: Mark is called without one, Note with the text set on
    // the next line.
    call.method = TypeInfoOf<Clock>()->FindMethod(note.empty() ? "Mark" : "Note");
    if (!note.empty()) call.arg = note;
    list.mutableCalls().push_back(call);
  }
  Clock* clock = nullptr;
};

TEST_F(TimedEventsTest, ALoopedDelayedEventFiresAfterTheDelayThenEveryLoop) {
  Object& o = Object::Create("timer");
  // autoPlay starts the run by itself, so the object stays inactive until the delays and the list
  // are set.
  o.SetActive(false);
  DelayedEvent& e = o.AddComponent<DelayedEvent>();
  e.delay = 2;
  e.looped = true;
  e.timeBetweenLoops = 3;
  e.autoPlay = true;
  Wire(e.Event);
  o.SetActive(true);
  // The delay applies again in every loop, so firings are 3 + 2 = 5 s apart: at 2, 7 and 12 s. The
  // fourth would come at 17 s, after the 13 s stepped here.
  Step(60 * 13);
  ASSERT_EQ(clock->at.size(), 3u);
  EXPECT_NEAR(clock->at[0], 2, 0.02);
  EXPECT_NEAR(clock->at[1], 7, 0.04);
  EXPECT_NEAR(clock->at[2], 12, 0.06);
}

TEST_F(TimedEventsTest, InterruptingStopsARunAtItsNextCheck) {
  DelayedEvent& e = Object::Create("timer").AddComponent<DelayedEvent>();
  e.delay = 1;
  Wire(e.Event);
  e.InitCooldown();
  Step(30);
  // Half of the one second delay has passed, so the run is still waiting. It finds the
  // interruption when it would fire and ends without calling the list.
  e.InterrumptLoop();
  Step(120);
  EXPECT_TRUE(clock->at.empty());
  EXPECT_TRUE(e.interrupted);
  // The interrupted flag is not cleared by a new start, so this run ends silently as well.
  e.InitCooldown();  // no run fires again
  Step(120);
  EXPECT_TRUE(clock->at.empty());
}

TEST_F(TimedEventsTest, EachInitCooldownStartsItsOwnRun) {
  DelayedEvent& e = Object::Create("timer").AddComponent<DelayedEvent>();
  e.delay = 0.5f;
  Wire(e.Event);
  e.InitCooldown();
  Step(15);
  // The second start comes 15 frames, 0.25 s, after the first and neither replaces nor delays it.
  // The runs fire at about 0.5 s and 0.75 s, which keeps the same gap.
  e.InitCooldown();
  Step(60);
  ASSERT_EQ(clock->at.size(), 2u);
  EXPECT_NEAR(clock->at[1] - clock->at[0], 0.25, 0.02);
}

TEST_F(TimedEventsTest, ACountdownFiresOnTheCallThatReachesZeroThenItsSequence) {
  CountdownEvent& c = Object::Create("count").AddComponent<CountdownEvent>();
  c.count = 3;
  Wire(c.OnCountFinish, "finish");
  c.sequenceList.resize(2);
  // Each delay counts from the previous entry: A comes 2 s after the finish and B 1 s after A, so
  // 3 s in all.
  c.sequenceList[0].delay = 2;
  Wire(c.sequenceList[0].evt, "A");
  c.sequenceList[1].delay = 1;
  Wire(c.sequenceList[1].evt, "B");
  c.DecrementCount();
  c.DecrementCount();
  EXPECT_TRUE(clock->names.empty());
  Step();
  c.DecrementCount();
  // No frame is stepped between the third decrement and this check, so the finish list is called
  // inside DecrementCount itself.
  EXPECT_EQ(clock->names, std::vector<std::string>{"finish"});
  // A call at zero neither fires the finish again nor takes the count below zero, and it starts no
  // second sequence.
  c.DecrementCount();  // exhausted
  Step(60 * 2 + 5);
  EXPECT_EQ(clock->names, (std::vector<std::string>{"finish", "A"}));
  Step(60);
  EXPECT_EQ(clock->names, (std::vector<std::string>{"finish", "A", "B"}));
  EXPECT_EQ(c.count, 0);
}

TEST_F(TimedEventsTest, ConditionGatesPassOnlyOnTheirFlag) {
  Object& o = Object::Create("gates");
  ConditionalEvent& ce = o.AddComponent<ConditionalEvent>();
  TriggerCondition& tc = o.AddComponent<TriggerCondition>();
  Wire(ce.onActivate, "conditional");
  Wire(tc.onTrigger, "trigger");
  // The condition starts false, so of these two calls only ExecuteIfFalse fires; once it is true,
  // only ExecuteIfTrue does. That gives the two "conditional" entries.
  ce.ExecuteIfTrue();
  ce.ExecuteIfFalse();
  ce.SetCondition(true);
  ce.ExecuteIfTrue();
  ce.ExecuteIfFalse();
  // Of the three attempts only the middle one passes: the first comes before the condition is done
  // and the last after it was set back to false.
  tc.TryActivateTrigger();
  tc.SetConditionDone();
  tc.TryActivateTrigger();
  tc.SetCondition(false);
  tc.TryActivateTrigger();
  EXPECT_EQ(clock->names, (std::vector<std::string>{"conditional", "conditional", "trigger"}));
}

}  // namespace
}  // namespace wisp
