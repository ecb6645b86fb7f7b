/*
 * Checks that events written in a controller's states call component methods by name, at the right
 * time and with the right argument, and that events which cannot be delivered are reported. The
 * probe components append what they hear to one shared list, which the fixture owns and reaches
 * them through a global pointer. Tests add receivers and an animator to one object, step frames,
 * and compare the list or the log. Event times are fractions of the state's duration, so 0.2 in a
 * state of 0.5 s falls at 0.1 s.
 */
#include <string>
#include <vector>

#include "platform/anim/anim_support.h"
#include "platform/audio/temp_content.h"
#include "platform/reflect/type_registry.h"
#include "support/headless.h"

namespace wisp {
namespace {

using testing::AnimatedObject;

// Points at the running test's list. SetUp must set it before any probe hears an event, since the
// probes write through it unchecked.
std::vector<std::string>* g_heard = nullptr;

// Receives animation events by name, as a person's behaviour would.
class AnimEventProbe : public Component {
 public:
  void Footstep() { Note("Footstep"); }
  void Shout(const std::string& word) { Note("Shout:" + word); }
  void Count(int n) { Note("Count:" + std::to_string(n)); }
  // Adds the state that is current at the moment of the call, so an entry reads "Footstep@Walk".
  // Without an animator on the object the state is written as "?".
  void Note(const std::string& what) {
    const Animator* a = GetComponent<Animator>();
    g_heard->push_back(what + "@" + (a ? a->GetCurrentStateName() : "?"));
  }
};

// A second receiver: every component that has the entry point hears the event.
class AnimEventEcho : public Component {
 public:
  void Footstep() { g_heard->push_back("Echo"); }
};

// Registration makes these methods reachable by name; the strings must match the "function" values
// in the controllers below.
WISP_COMPONENT(AnimEventProbe, Component) {
  t.Method("Footstep", &AnimEventProbe::Footstep);
  t.Method("Shout", &AnimEventProbe::Shout);
  t.Method("Count", &AnimEventProbe::Count);
}

// Plays another state from inside an event.
class AnimEventSwitcher : public Component {
 public:
  // Changes state while the animator is still delivering the events of the current one.
  void Stumble() { GetComponent<Animator>()->Play("Wave"); }
};

WISP_COMPONENT(AnimEventEcho, Component) { t.Method("Footstep", &AnimEventEcho::Footstep); }
WISP_COMPONENT(AnimEventSwitcher, Component) { t.Method("Stumble", &AnimEventSwitcher::Stumble); }

class AnimationEventsTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_heard = &heard;
  }
  // Counts whole entries, so the state suffix has to be part of the text asked for.
  int CountOf(const std::string& s) const { return static_cast<int>(std::count(heard.begin(), heard.end(), s)); }
  std::vector<std::string> heard;
};

// Walk and Wave list their later event first, while the tests expect delivery by time. Trip puts
// two events at the same time, where the listed order decides: Stumble comes before Footstep.
constexpr const char* kWalker = R"({
  "states": [
    {"name": "Walk", "duration": 1, "loop": true,
     "events": [{"time": 0.5, "function": "Footstep"}, {"time": 0, "function": "Shout", "arg": "go"}]},
    {"name": "Wave", "duration": 0.5,
     "events": [{"time": 1, "function": "Count", "arg": 7}, {"time": 0.2, "function": "Count"}]},
    {"name": "Trip", "duration": 0.5,
     "events": [{"time": 0.1, "function": "Stumble"}, {"time": 0.1, "function": "Footstep"}]}
  ],
  "transitions": [{"from": "*", "to": "Wave", "when": [{"trigger": "Wave"}]}]
})";

TEST_F(AnimationEventsTest, EventsCallEntryPointsByNameAtTheirTimeOnEveryLoop) {
  Object& o = Object::Create("walker");
  o.AddComponent<AnimEventProbe>();
  Animator& a = o.AddComponent<Animator>();
  a.SetController(testing::ControllerFrom(kWalker));
  Step();  // the entry frame fires the event at time 0
  EXPECT_EQ(heard, (std::vector<std::string>{"Shout:go@Walk"}));
  Step(28);  // 29/60 s: the footstep at 0.5 s is still ahead
  EXPECT_EQ(CountOf("Footstep@Walk"), 0);
  Step(2);
  EXPECT_EQ(CountOf("Footstep@Walk"), 1);
  // Brings the total to 91 frames, about 1.52 s, which passes the loop point at 1 s and the second
  // footstep at 1.5 s.
  Step(60);  // a second loop: time 0 again, then 0.5
  EXPECT_EQ(CountOf("Footstep@Walk"), 2);
  EXPECT_EQ(CountOf("Shout:go@Walk"), 2);
}

TEST_F(AnimationEventsTest, ArgumentsArePassedAndMissingOnesAreDefaults) {
  Object& o = Object::Create("walker");
  o.AddComponent<AnimEventProbe>();
  Animator& a = o.AddComponent<Animator>();
  a.SetController(testing::ControllerFrom(kWalker));
  a.Play("Wave");
  // 40 frames are about 0.67 s, longer than Wave's 0.5 s. The event at 0.2 has no "arg" and
  // arrives as 0; the one at 1 still fires at the very end with its 7.
  Step(40);  // plays out once; it does not loop
  EXPECT_EQ(heard, (std::vector<std::string>{"Count:0@Wave", "Count:7@Wave"}));
}

TEST_F(AnimationEventsTest, EveryComponentWithTheEntryPointHearsIt) {
  Object& o = Object::Create("walker");
  o.AddComponent<AnimEventProbe>();
  o.AddComponent<AnimEventEcho>();
  Animator& a = o.AddComponent<Animator>();
  a.SetController(testing::ControllerFrom(kWalker));
  // Starting at 0.4 skips the Shout at time 0. Seven frames lead to about 0.52, just past the
  // footstep, and the receivers hear it in the order they were added.
  a.Play("Walk", 0.4f);
  Step(7);
  EXPECT_EQ(heard, (std::vector<std::string>{"Footstep@Walk", "Echo"}));
}

TEST_F(AnimationEventsTest, AReceiverThatChangesStateStopsTheRestOfTheOldStatesEvents) {
  Object& o = Object::Create("walker");
  o.AddComponent<AnimEventProbe>();
  o.AddComponent<AnimEventSwitcher>();
  Animator& a = o.AddComponent<Animator>();
  a.SetController(testing::ControllerFrom(kWalker));
  a.Play("Trip");
  // Trip lasts 0.5 s, so its events at 0.1 fall at 0.05 s, the third frame. Wave's own first event
  // is 0.1 s into that state and is not reached yet.
  Step(4);
  EXPECT_EQ(a.GetCurrentStateName(), "Wave");
  EXPECT_EQ(CountOf("Footstep@Trip"), 0);
}

TEST_F(AnimationEventsTest, EventsNamingNoEntryPointAreALoadErrorNamingFileStateAndEvent) {
  testing::TempContentRoot content;
  const auto file = content.Write("Animators/Clumsy.json", R"({
    "states": [{"name": "Idle", "duration": 1, "loop": true,
                "events": [{"time": 0.1, "function": "NoSuchEntryPointAnywhere"},
                           {"time": 0.2, "function": "Footstep"}]}]
  })");
  // The cache is emptied before the load and again at the end, so that a controller from this
  // temporary folder is not kept for later tests.
  AnimatorController::ClearCache();
  Object& o = Object::Create("clumsy");
  // Kept inactive until the controller's name is set, so that the animator finds it when the
  // object becomes active.
  o.SetActive(false);
  o.AddComponent<AnimEventProbe>();
  Animator& a = o.AddComponent<Animator>();
  a.controller = "Clumsy";
  o.SetActive(true);
  EXPECT_TRUE(Logged("error: " + file.string() +
                     ": state \"Idle\", event \"NoSuchEntryPointAnywhere\": no component has an entry point "
                     "\"NoSuchEntryPointAnywhere\""));
  // 15 frames are 0.25 s, past both events; just the one with a known entry point is heard.
  Step(15);  // the rest of the controller works
  EXPECT_EQ(heard, (std::vector<std::string>{"Footstep@Idle"}));
  AnimatorController::ClearCache();
}

TEST_F(AnimationEventsTest, EventsNoComponentOfTheObjectTakesAreReportedWhenTheAnimatorStarts) {
  struct Case {
    const char* name;
    bool withProbe;
    const char* events;
    const char* problem;
  };
  // Each expected text leaves out the "inline: state "Walk"" prefix, which the check below puts in
  // front.
  const Case cases[] = {
      {"no receiver", false, R"([{"time": 0.5, "function": "Footstep"}])",
       "event \"Footstep\": no component of \"walker\" has an entry point \"Footstep\""},
      {"argument of the wrong type", true, R"([{"time": 0.5, "function": "Count", "arg": "many"}])",
       "event \"Count\": AnimEventProbe.Count takes int"},
      {"argument to a method that takes none", true, R"([{"time": 0.5, "function": "Footstep", "arg": 1}])",
       "event \"Footstep\": AnimEventProbe.Footstep takes no argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty world and log, so a message left by the case before cannot
    // satisfy the check.
    ResetWorld();
    log.clear();
    const std::string json =
        std::string(R"({"states": [{"name": "Walk", "duration": 1, "events": )") + c.events + "}]}";
    Object& o = Object::Create("walker");
    if (c.withProbe) o.AddComponent<AnimEventProbe>();
    Animator& a = o.AddComponent<Animator>();
    a.SetController(testing::ControllerFrom(json.c_str()));
    EXPECT_TRUE(log.empty());  // components may still be added until the animator starts
    // Runs past the event at 0.5 s as well, so the empty list afterwards shows that a mismatched
    // event is not delivered in some other form.
    Step(40);
    EXPECT_TRUE(LoggedContaining(std::string("inline: state \"Walk\", ") + c.problem)) << (log.empty() ? "" : log[0]);
    EXPECT_TRUE(heard.empty());
  }
}

}  // namespace
}  // namespace wisp
