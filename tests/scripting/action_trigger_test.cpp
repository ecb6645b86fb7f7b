// Trigger zones that start actions, driven by real bodies flying into them: the tests of a contact
// in their order (watched collider, once, possessed, speed), the "NoMercy" count above 11 units per
// second, the delay, breaking and unpossessing, the exit variant and the press activator.
#include "control/action_trigger.h"
#include "control/action_trigger_with_exit.h"
#include "control/activate_on_press.h"
#include "core/achievement_progress.h"
#include "platform/input/input_feed.h"
#include "platform/render/shape_renderer.h"
#include "props/breaking_behaviour.h"
#include "props/props_fixture.h"

namespace wisp {
namespace {

// Collects the "NoMercy" amounts alongside the recorded event calls, so a test can check
// separately whether a contact fired the zone and whether it was counted as violent.
class ActionTriggerTest : public testing::PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    // The handler sums amounts rather than calls, and other achievement ids are dropped.
    achievement_progress::SetHandler([this](const std::string& id, int amount) {
      if (id == "NoMercy") noMercy += amount;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to go before the fixture does; otherwise a
    // later report would write into a dead object.
    achievement_progress::SetHandler(nullptr);
    PropsFixture::TearDown();
  }
  // Builds the zone at the origin and wires its enter list to the probe under the note "enter".
  // Zones made in one test share that probe, so their firings add up in one count. The type
  // parameter lets the exit variant reuse the same setup.
  template <class T = ActionTrigger>
  T& Zone() {
    BoxCollider& box = Box("Zone", Vec3(0), Vec3(2), /*trigger=*/true);
    box.gameObject().AddComponent<ShapeRenderer>();
    T& trigger = box.gameObject().AddComponent<T>();
    WireProbe(trigger.onTriggerEnter, "enter");
    return trigger;
  }
  // A free body that flies through the zone along +z at `speed` units per second.
  Collider& Projectile(const std::string& name, float speed) {
    Rigidbody& body = Body(name, Vec3(0, 0, -3));
    body.SetVelocity(Vec3(0, 0, speed));
    return *body.GetComponent<Collider>();
  }
  // Moves a body back to the start and flies it again for 45 frames, 0.75 s at 60 frames a second.
  // At speed 5 it covers 3.75 units and stops being watched at z = 0.75; at 20 it covers 15 and
  // ends at z = 12. Resetting the position first is what makes the flight a new entry, even when
  // the last one ended inside the zone.
  void Fly(Collider& c, float speed) {
    c.attachedRigidbody()->SetPosition(Vec3(0, 0, -3));
    c.attachedRigidbody()->SetVelocity(Vec3(0, 0, speed));
    Step(45);
  }
  // Sum of the amounts reported under "NoMercy"; a test that loops over cases has to zero it
  // itself.
  int noMercy = 0;
};

struct SpeedCase {
  float speed;
  bool fires;
  int noMercy;
};

class ActionTriggerSpeedTest : public ActionTriggerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ActionTriggerSpeedTest, TheMinimumSpeedAndTheViolentContactCount) {
  const SpeedCase c = GetParam();
  ActionTrigger& zone = Zone();
  zone.minForceToActivate = 11;
  zone.reactionCollider = &Projectile("Ball", c.speed);
  // Half a second is enough for the slowest case: 10.9 units per second covers 5.45 units, from z
  // = -3 to z = 2.45.
  Step(30);
  EXPECT_EQ(probe->Count("enter"), c.fires ? 1 : 0) << c.speed;
  EXPECT_EQ(zone.alreadyActivated, c.fires);
  EXPECT_EQ(noMercy, c.noMercy);
}

// The two limits differ at exactly 11. The minimum speed is inclusive, so 11.0 fires, while the
// violent count needs more than 11, so 11.0 adds nothing and 11.5 adds one. 10.9 fails both.
INSTANTIATE_TEST_SUITE_P(Speeds, ActionTriggerSpeedTest,
                         ::testing::Values(SpeedCase{10.9f, false, 0}, SpeedCase{11.0f, true, 0},
                                           SpeedCase{11.5f, true, 1}));

TEST_F(ActionTriggerTest, OnlyTheWatchedCollidersActivateItHoweverFast) {
  ActionTrigger& zone = Zone();
  Collider& watched = Projectile("Watched", 0);
  Collider& extra = Projectile("Extra", 0);
  zone.reactionCollider = &watched;
  zone.additionalReactors = {&extra};
  zone.multipleActivations = true;
  // At 40 the stranger is well above the violent limit, so a zero count shows that the collider
  // test comes before the counting.
  Collider& stranger = Projectile("Stranger", 40);
  Step(30);
  EXPECT_EQ(probe->Count("enter"), 0);
  EXPECT_EQ(noMercy, 0);
  // SetCollider replaces reactionCollider and leaves additionalReactors alone. That is why extra
  // still fires below, while watched passes through without effect until it is set again.
  zone.SetCollider(&stranger);
  Destroy(stranger.gameObject());  // a destroyed collider watches nothing
  Fly(extra, 5);
  EXPECT_EQ(probe->Count("enter"), 1);
  Fly(watched, 5);
  EXPECT_EQ(probe->Count("enter"), 1);
  zone.SetCollider(&watched);
  EXPECT_EQ(zone.GetCollider(), &watched);
  Fly(watched, 5);
  EXPECT_EQ(probe->Count("enter"), 2);
}

// Each ball makes three entries at speed 20. Without multipleActivations the first uses up the
// zone, and the next two neither fire nor count, so the once test also comes before the "NoMercy"
// count. With it, all three fire and count.
TEST_F(ActionTriggerTest, OnceOnlyUnlessMultipleActivationsAndEveryFastEntryCounts) {
  for (bool multiple : {false, true}) {
    ActionTrigger& zone = Zone();
    zone.multipleActivations = multiple;
    Collider& ball = Projectile("Ball", 20);
    zone.reactionCollider = &ball;
    Step(45);
    Fly(ball, 20);
    Fly(ball, 20);
    EXPECT_EQ(probe->Count("enter"), multiple ? 3 : 1);
    EXPECT_EQ(noMercy, multiple ? 3 : 1);
    // The flag is set only in once-only mode; a zone with multipleActivations leaves it false even
    // after firing.
    EXPECT_EQ(zone.alreadyActivated, !multiple);
    Destroy(zone.gameObject());
    Destroy(ball.gameObject());
    // The probe and the count outlive the zone, so both are cleared or the second pass would start
    // with the first one's results.
    probe->calls.clear();
    noMercy = 0;
    Step();
  }
}

// The first flight covers 4 units in 60 frames, ending at z = 1, and is refused because 4 is below
// the minimum of 8. If that refusal set alreadyActivated, the second flight at 9 could not fire.
TEST_F(ActionTriggerTest, ASlowContactDoesNotUseUpTheTrigger) {
  ActionTrigger& zone = Zone();
  zone.minForceToActivate = 8;
  Collider& ball = Projectile("Ball", 4);
  zone.reactionCollider = &ball;
  Step(60);
  EXPECT_FALSE(zone.alreadyActivated);
  Fly(ball, 9);
  EXPECT_EQ(probe->Count("enter"), 1);
}

TEST_F(ActionTriggerTest, OnlyAPossessedThingActivatesAPossessionTrigger) {
  GhostCharacter& ghost = Ghost();
  Possessable& crate = Thing("Crate", Vec3(0, 0, -3));
  crate.onlyPossessableOnce = false;
  Rigidbody& body = *crate.GetComponent<Rigidbody>();
  // The crate is thrown by setting its velocity, which needs a body that is not kinematic.
  body.SetIsKinematic(false);
  Rigidbody& plain = Body("Plain Box", Vec3(0, 0, -3));  // no Possessable at all
  ActionTrigger& zone = Zone();
  zone.hasToBePossessed = true;
  zone.reactionCollider = crate.GetComponent<Collider>();
  zone.additionalReactors = {plain.GetComponent<Collider>()};
  zone.minForceToActivate = 1;
  // Both refused flights are at 30, far above the minimum of 1 and the violent limit of 11, so
  // speed cannot be the reason they fail.
  Fly(*zone.additionalReactors[0], 30);
  Fly(*zone.reactionCollider, 30);  // thrown while nobody possesses it
  EXPECT_EQ(probe->Count("enter"), 0);
  EXPECT_EQ(noMercy, 0);  // the possession test comes before the count
  EXPECT_FALSE(zone.alreadyActivated);
  Possess(ghost, crate);
  ASSERT_TRUE(crate.isPossessed);
  // The same crate at the same speed now fires and counts, so possession is the only thing that
  // changed. It also shows that the refused flights did not use up the zone.
  Fly(*zone.reactionCollider, 30);
  EXPECT_EQ(probe->Count("enter"), 1);
  EXPECT_EQ(noMercy, 1);
}

// Breaking and unpossessing happen on contact, while the event waits for the delay. The test finds
// the contact frame first and measures everything after it from there.
TEST_F(ActionTriggerTest, ADelayedFiringBreaksAndUnpossessesAtContactTime) {
  GhostCharacter& ghost = Ghost();
  Possessable& vase = Thing("Vase", Vec3(0, 0, -3));
  vase.GetComponent<Rigidbody>()->SetIsKinematic(false);
  BreakingBehaviour& breaking = vase.gameObject().AddComponent<BreakingBehaviour>();
  breaking.dontUnpossess = true;  // the trigger, not the break, lets the ghost out
  Possess(ghost, vase);
  ActionTrigger& zone = Zone();
  zone.delay = 1;
  zone.breakAndUnpossessOnTouch = true;
  zone.reactionCollider = vase.GetComponent<Collider>();
  Rigidbody& body = *vase.GetComponent<Rigidbody>();
  body.SetPosition(Vec3(0, 0, -1.5f));
  body.SetVelocity(Vec3(0, 0, 3));
  // Negative means no contact yet. The loop allows 30 frames, in which the vase covers 1.5 units
  // at speed 3, from z = -1.5 to the zone's centre, and stops at the first frame that finds it
  // broken.
  double contactAt = -1;
  for (int i = 0; i < 30 && contactAt < 0; ++i) {
    Step();
    if (breaking.isBroken) contactAt = Time::time();
  }
  ASSERT_GE(contactAt, 0);
  EXPECT_FALSE(vase.isPossessed);
  EXPECT_EQ(probe->Count("enter"), 0);
  // The ghost is sent to the trigger's own position (its jump out lasts 0.3 s); the vase is
  // taken out of its way.
  body.SetVelocity(Vec3(0));
  body.SetPosition(Vec3(10, 0, 10));
  // 19 frames are about 0.32 s, just past the jump. With the next 31 that makes 50 frames, or 0.83
  // s, still inside the one second delay; 12 more reach 62 frames, 1.03 s, by when the event must
  // have fired.
  Step(19);
  EXPECT_NEAR(glm::length(ghost.transform().position() - zone.transform().position()), 0, 0.02);
  Step(31);
  EXPECT_EQ(probe->Count("enter"), 0);
  Step(12);
  ASSERT_EQ(probe->Count("enter"), 1);
  EXPECT_NEAR(probe->TimesOf("enter")[0] - contactAt, 1, 0.03);
}

TEST_F(ActionTriggerTest, TheVolumeIsHiddenWhilePlayingUnlessKeptVisible) {
  ActionTrigger& hidden = Zone();
  ActionTrigger& shown = Zone();
  // The flag is set after the component was added, so this relies on the zone reading it no
  // earlier than the following Step.
  shown.dontHideMesh = true;
  Step();
  EXPECT_FALSE(hidden.GetComponent<ShapeRenderer>()->enabled());
  EXPECT_TRUE(shown.GetComponent<ShapeRenderer>()->enabled());
}

// The ball has no Possessable, so the enter side refuses it, yet the exit fires. With a delay of 5
// s an accepted enter would not show up within 45 frames either, so alreadyActivated is what
// proves the refusal.
TEST_F(ActionTriggerTest, TheExitFiresAtOnceWithItsOwnFlagAndBreaksWhatLeaves) {
  ActionTriggerWithExit& zone = Zone<ActionTriggerWithExit>();
  WireProbe(zone.onTriggerExit, "exit");
  zone.delay = 5;               // the exit ignores the delay,
  zone.hasToBePossessed = true; // the possession test
  zone.breakAndUnpossessOnTouch = true;
  Collider& ball = Projectile("Ball", 20);
  BreakingBehaviour& breaking = ball.gameObject().AddComponent<BreakingBehaviour>();
  zone.reactionCollider = &ball;
  Step(45);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"exit"}));
  EXPECT_TRUE(zone.exitActivated);
  EXPECT_FALSE(zone.alreadyActivated);  // the enter side failed its possession test
  EXPECT_TRUE(breaking.isBroken);
  EXPECT_EQ(noMercy, 0);                // and counts nothing
  // A second pass leaves the count at one, because exitActivated blocks a repeat just as
  // alreadyActivated does on the enter side.
  Fly(ball, 20);
  EXPECT_EQ(probe->Count("exit"), 1);
}

// --- the press activator -------------------------------------------------------------------

class PressTest : public testing::LevelFixture {
 protected:
  // The touch is held for one frame and released in the next, so a tap takes two frames; the
  // timings below include them.
  void Tap() {
    InputFeed::TouchBegin(0, 500, 500);
    Step();
    InputFeed::TouchEnd(0);
    Step();
  }
};

TEST_F(PressTest, ATapBeforeArmingIsIgnoredTheFirstAfterFiresOnceAndLaterOnesNothing) {
  ActivateOnPress& press = Object::Create("Press").AddComponent<ActivateOnPress>();
  WireProbe(press.OnPlayerPress, "pressed");
  Tap();
  press.EnablePress();
  // 28 frames and the two of the tap make 30, or 0.5 s, which is too early. The 32 that follow
  // bring the total to 62, just over a second, and the press is armed.
  Step(28);
  Tap();  // half a second after arming began
  EXPECT_EQ(probe->Count("pressed"), 0);
  Step(32);
  EXPECT_TRUE(press.canPress);
  Tap();
  EXPECT_EQ(probe->Count("pressed"), 1);
  EXPECT_FALSE(press.canPress);
  Tap();
  // The mouse is tried as well as touch, since either input could fire a press that was still
  // armed.
  InputFeed::MouseDown(0, 10, 10);
  Step();
  InputFeed::MouseUp(0, 10, 10);
  Step();
  EXPECT_EQ(probe->Count("pressed"), 1);
}

TEST_F(PressTest, EachArmingYieldsOnePressAndTheMouseCountsAsATap) {
  ActivateOnPress& press = Object::Create("Press").AddComponent<ActivateOnPress>();
  press.timeBeforeCanPress = 0.5f;
  WireProbe(press.OnPlayerPress, "pressed");
  press.EnablePress();
  // Arming twice before a press must not store two presses: the click below fires once. A new
  // EnablePress after that press arms it again.
  press.EnablePress();
  // 35 frames are 0.58 s, just past the 0.5 s wait.
  Step(35);
  InputFeed::MouseDown(0, 10, 10);
  Step();
  InputFeed::MouseUp(0, 10, 10);
  Step();
  EXPECT_EQ(probe->Count("pressed"), 1);
  press.EnablePress();
  Step(35);
  Tap();
  EXPECT_EQ(probe->Count("pressed"), 2);
}

}  // namespace
}  // namespace wisp
