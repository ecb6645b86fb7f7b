/*
 * Drives an Animator through a small JSON state machine and checks which state it is in after an
 * exact number of frames. A typical test builds an object with the kPerson controller, sets
 * parameters or calls Play, then lets Step run frames of 1/60 s, in which transitions are taken
 * and time advances. The results are read back as state name, normalizedTime (the played fraction
 * of the state) and trigger flags. The later tests cover an animator with no controller, calls by
 * name through the type registry, and controllers loaded by path.
 */
#include <string>

#include "platform/anim/anim_support.h"
#include "platform/reflect/type_registry.h"
#include "support/headless.h"

namespace wisp {
namespace {

using testing::AnimatedObject;
using testing::ControllerFrom;

// Durations are in seconds, so at 60 frames a second Jump and Land last 30 frames each. A "*"
// source matches whatever state is current. Jump leaves on exit time alone, while Land needs both
// its trigger and half of its playing time. Between Speed 1.0 and 2.5 neither Walk nor Run has a
// Speed condition that holds, so the animator stays in whichever of the two it is in.
constexpr const char* kPerson = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "duration": 2, "loop": true},
    {"name": "Walk", "duration": 1, "loop": true},
    {"name": "Run", "duration": 1, "loop": true},
    {"name": "Fidget", "duration": 1, "loop": true},
    {"name": "Jump", "duration": 0.5},
    {"name": "Land", "duration": 0.5}
  ],
  "transitions": [
    {"from": "*", "to": "Jump", "when": [{"trigger": "Jump"}]},
    {"from": "Idle", "to": "Walk", "when": [{"bool": "IsWalking", "equals": true}]},
    {"from": "Walk", "to": "Idle", "when": [{"bool": "IsWalking", "equals": false}]},
    {"from": "Walk", "to": "Run", "when": [{"float": "Speed", "greater": 2.5}]},
    {"from": "Run", "to": "Walk", "when": [{"float": "Speed", "less": 1.0}]},
    {"from": "Idle", "to": "Fidget", "when": [{"int": "Variant", "equals": 2}]},
    {"from": "Jump", "to": "Land", "exitTime": 1.0},
    {"from": "Land", "to": "Idle", "when": [{"trigger": "Recover"}], "exitTime": 0.5}
  ]
})";

class AnimatorTest : public testing::HeadlessTest {};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
  Animator& a = AnimatedObject("bob", kPerson);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  EXPECT_TRUE(a.IsInState("Idle"));
  Step(30);
  EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-3f);  // half a second of a 2 s state
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionInTheSameFrameAndIsConsumed) {
  Animator& a = AnimatedObject("bob", kPerson);
  Step();
  a.SetTrigger("Jump");
  EXPECT_TRUE(a.IsTriggerSet("Jump"));
  Step();
  EXPECT_EQ(a.GetCurrentStateName(), "Jump");
  EXPECT_FALSE(a.IsTriggerSet("Jump"));
  Step(5);
  EXPECT_EQ(a.GetCurrentStateName(), "Jump");  // consumed: no restart
  // The frame that takes the transition leaves the new state at time 0, so only the five later
  // frames count: 5 of the 30 in half a second.
  EXPECT_NEAR(a.normalizedTime(), 5.0f / 30.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnusedTriggerStaysSetUntilATransitionTakesIt) {
  Animator& a = AnimatedObject("bob", kPerson);
  a.SetTrigger("Recover");  // only the Land state listens to it
  Step(10);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  EXPECT_TRUE(a.IsTriggerSet("Recover"));
  // Recover is already set here, so exit time is all that holds Land back. 14 frames reach 14/30,
  // below 0.5, and 16 reach 16/30, above it; frame 15 itself is left out so that rounding cannot
  // decide the result.
  a.Play("Land");
  Step(14);  // exit time 0.5 of a 0.5 s state is 15 frames away
  EXPECT_EQ(a.GetCurrentStateName(), "Land");
  Step(2);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  EXPECT_FALSE(a.IsTriggerSet("Recover"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
  Animator& a = AnimatedObject("bob", kPerson);
  a.SetTrigger("Jump");
  // No frame runs between the two calls, so no transition gets to see the trigger.
  a.ResetTrigger("Jump");
  Step();
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnParametersChooseTheTransition) {
  struct Case {
    const char* name;
    const char* from;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(Animator&);
    const char* expected;
  };
  const Case cases[] = {
      {"bool true", "Idle", [](Animator& a) { a.SetBool("IsWalking", true); }, "Walk"},
      {"bool false", "Walk", [](Animator& a) { a.SetBool("IsWalking", false); }, "Idle"},
      {"bool unchanged", "Idle", [](Animator& a) { a.SetBool("IsWalking", false); }, "Idle"},
      {"float greater", "Walk",
       [](Animator& a) {
         // Keeps the Walk to Idle transition from applying, so that Speed alone decides this case
         // and the next.
         a.SetBool("IsWalking", true);
         a.SetFloat("Speed", 3);
       },
       "Run"},
      {"float at threshold is not greater", "Walk",
       [](Animator& a) {
         a.SetBool("IsWalking", true);
         // 2.5 has an exact binary form, so this is true equality with the threshold and shows
         // that "greater" is strict.
         a.SetFloat("Speed", 2.5f);
       },
       "Walk"},
      {"float less", "Run", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Walk"},
      {"int equals", "Idle", [](Animator& a) { a.SetInteger("Variant", 2); }, "Fidget"},
      {"int other value", "Idle", [](Animator& a) { a.SetInteger("Variant", 3); }, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    Animator& a = AnimatedObject("bob", kPerson);
    // Play puts the animator straight into the starting state; the single Step below then allows
    // just one transition, so a case cannot run on into a second one.
    a.Play(c.from);
    c.set(a);
    Step();
    EXPECT_EQ(a.GetCurrentStateName(), c.expected);
  }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToPlayOut) {
  Animator& a = AnimatedObject("bob", kPerson);
  a.Play("Jump");  // 0.5 s, exit at 1.0 to Land
  // 29 frames are 29/30 of Jump, and two more bring it to 31/30, past the exit time of 1.0.
  Step(29);
  EXPECT_EQ(a.GetCurrentStateName(), "Jump");
  Step(2);
  EXPECT_EQ(a.GetCurrentStateName(), "Land");
}

TEST_F(AnimatorTest, AnimatorSpeedScalesStatePlayback) {
  Animator& a = AnimatedObject("bob", kPerson);
  // At double speed the 30-frame state is over in 15: 14 frames play 28/30 of it and 16 play
  // 32/30.
  a.speed = 2;
  a.Play("Jump");
  Step(14);
  EXPECT_EQ(a.GetCurrentStateName(), "Jump");
  Step(2);
  EXPECT_EQ(a.GetCurrentStateName(), "Land");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  Animator& a = AnimatedObject("bob", kPerson);
  a.SetTrigger("Jump");
  Step(10);
  // This trigger is set while Jump is already current. The "*" transition leads to that same
  // state, so it is passed over and the trigger stays set.
  a.SetTrigger("Jump");
  Step();
  EXPECT_EQ(a.GetCurrentStateName(), "Jump");
  // One frame to enter Jump, nine more in the first Step and one in the second make 10/30; a
  // restart would have put the time back to 0.
  EXPECT_NEAR(a.normalizedTime(), 10.0f / 30.0f, 1e-3f);
  EXPECT_TRUE(a.IsTriggerSet("Jump"));  // nothing took it
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndUnknownStatesAreAWarning) {
  Animator& a = AnimatedObject("bob", kPerson);
  // The second argument is the normalized time to start from. No Step follows, so the switch has
  // to happen inside the call.
  a.Play("Run", 0.5f);
  EXPECT_EQ(a.GetCurrentStateName(), "Run");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  a.Play("Swim");
  EXPECT_EQ(a.GetCurrentStateName(), "Run");
  EXPECT_TRUE(LoggedContaining("warning: Animator on \"bob\": no state \"Swim\""));
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndRestartsInTheDefaultState) {
  Animator& a = AnimatedObject("bob", kPerson);
  a.Play("Walk");
  a.SetEnabled(false);
  // Parameters can still be written while the animator is disabled; the trigger waits, and no
  // transition looks at it during the ten frames below.
  a.SetTrigger("Jump");
  Step(10);
  EXPECT_EQ(a.GetCurrentStateName(), "Walk");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
  a.SetEnabled(true);
  // Enabling goes back to the default state within the call, before any frame runs. The next Step
  // then finds the stored trigger and leaves Idle for Jump.
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  Step();
  EXPECT_EQ(a.GetCurrentStateName(), "Jump");  // parameters were kept
}

TEST_F(AnimatorTest, KeepStateOnDisableResumesWhereItStopped) {
  Animator& a = AnimatedObject("bob", kPerson);
  a.keepStateOnDisable = true;
  a.Play("Fidget");
  Step(6);
  a.gameObject().SetActive(false);
  Step(6);
  a.gameObject().SetActive(true);
  Step(6);
  EXPECT_EQ(a.GetCurrentStateName(), "Fidget");
  // Only the active frames count: 6 + 6 = 12 of 60 in a one-second state is 0.2. Counting the
  // inactive six would give 0.3, and restarting 0.1.
  EXPECT_NEAR(a.normalizedTime(), 0.2f, 1e-3f);
}

TEST_F(AnimatorTest, WithoutAControllerParametersAndStateNamesAreKept) {
  Animator& a = Object::Create("ghost").AddComponent<Animator>();
  a.SetTrigger("Jump");
  a.SetBool("IsRunning", true);
  a.SetFloat("inputH", 0.5f);
  a.SetInteger("Variant", 3);
  // With no controller there is no list of states to check the name against, so it is kept and
  // reported back without a warning.
  a.Play("Crouched");
  Step(3);
  EXPECT_TRUE(a.IsTriggerSet("Jump"));
  EXPECT_TRUE(a.GetBool("IsRunning"));
  EXPECT_FLOAT_EQ(a.GetFloat("inputH"), 0.5f);
  EXPECT_EQ(a.GetInteger("Variant"), 3);
  EXPECT_EQ(a.GetCurrentStateName(), "Crouched");
  EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorTest, ParameterOfAnotherTypeIsNotChanged) {
  Animator& a = Object::Create("bob").AddComponent<Animator>();
  a.SetBool("IsWalking", true);
  // The first write made the parameter a bool. A float write is refused and logged; had it been
  // converted, 0 would have turned the value to false.
  a.SetFloat("IsWalking", 0);
  EXPECT_TRUE(a.GetBool("IsWalking"));
  EXPECT_TRUE(LoggedContaining("parameter \"IsWalking\" is a bool, not a float"));
}

TEST_F(AnimatorTest, ValuesSetBeforeTheControllerIsLoadedAreKept) {
  Animator& a = Object::Create("bob").AddComponent<Animator>();
  a.SetBool("IsWalking", true);
  // The controller arrives after the parameter and must not clear it: the first Step takes Idle to
  // Walk on the value set earlier.
  a.SetController(ControllerFrom(kPerson));
  Step();
  EXPECT_EQ(a.GetCurrentStateName(), "Walk");
}

TEST_F(AnimatorTest, EntryPointsAreRegisteredForLevelEvents) {
  const TypeInfo* type = TypeRegistry::Get().Find("Animator");
  ASSERT_NE(type, nullptr);
  Animator& a = AnimatedObject("bob", kPerson);
  // The registry calls by name, with the object's address and a Value holding the argument; the
  // effect is then read from the object directly.
  type->FindMethod("SetTrigger")->invoke(&a, Value(std::string("Jump")));
  EXPECT_TRUE(a.IsTriggerSet("Jump"));
  type->FindMethod("ResetTrigger")->invoke(&a, Value(std::string("Jump")));
  EXPECT_FALSE(a.IsTriggerSet("Jump"));
  type->FindMethod("Play")->invoke(&a, Value(std::string("Run")));
  EXPECT_EQ(a.GetCurrentStateName(), "Run");
  type->FindMethod("enabled")->invoke(&a, Value(false));
  EXPECT_FALSE(a.enabled());
}

TEST_F(AnimatorTest, ShippedPersonControllerLoadsByPath) {
  Object& o = Object::Create("person");
  // The object is inactive while the component is added, so the controller name is in place before
  // the animator wakes and loads it.
  o.SetActive(false);
  Animator& a = o.AddComponent<Animator>();
  a.controller = "Person";
  o.SetActive(true);  // wakes: the controller is loaded
  ASSERT_NE(a.runtimeController(), nullptr);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  a.SetTrigger("BackwardsFall");
  Step(2);
  EXPECT_EQ(a.GetCurrentStateName(), "BackwardsFall");
  // No trigger is set here, so the fall has to lead on to LyingDown by itself within these 70
  // frames.
  Step(70);
  EXPECT_EQ(a.GetCurrentStateName(), "LyingDown");
  a.SetTrigger("StandUp");
  Step(90);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  // The streamed part runs only when the expectation fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(AnimatorTest, MissingControllerIsOneErrorAndTheAnimatorKeepsParameters) {
  // Empties the cache so that the lookup below cannot be answered by an earlier load.
  AnimatorController::ClearCache();
  Object& o = Object::Create("person");
  o.SetActive(false);
  Animator& a = o.AddComponent<Animator>();
  a.controller = "NoSuchPerson";
  o.SetActive(true);
  EXPECT_EQ(a.runtimeController(), nullptr);
  EXPECT_TRUE(Logged("error: animator controller \"NoSuchPerson\" not found in Animators/"));
  a.SetBool("IsWalking", true);
  Step();
  EXPECT_TRUE(a.GetBool("IsWalking"));
}

}  // namespace
}  // namespace wisp
