/*
 * Builds small scenes of trigger zones, boxes and balls, advances the physics, and compares the
 * event strings logged by PhysicsRecorder components with the sequence expected. A recorder writes
 * entries such as "Enter:Ball", named after the other side, so the order and number of entries are
 * the result under test. Step length matters throughout: a fixed step is 0.02 s, so a frame of
 * 0.06 s holds three. Some tests clear the log between phases so that later checks see new entries
 * alone.
 */
#include <functional>

#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using TriggerTest = PhysicsTest;

// The events added by each of `steps` physics steps.
std::vector<std::vector<std::string>> EventsPerStep(PhysicsRecorder& r, int steps,
                                                    const std::function<void()>& advance) {
  // Gives one inner vector per step, empty when the step reported nothing. `advance` may only
  // append to the log: the slice starts at the size noted beforehand, which would lie past the end
  // if the log were cleared meanwhile.
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < steps; ++i) {
    const size_t before = r.events.size();
    advance();
    out.emplace_back(r.events.begin() + static_cast<long>(before), r.events.end());
  }
  return out;
}

// The ball starts at x -3 and moves 0.1 m a step, so 80 steps carry it to x 5. It overlaps the
// zone while its centre is between -1.5 and 1.5, which leaves free steps both before Enter and
// after Exit.
TEST_F(TriggerTest, EnterStayExitReachBothSidesOncePerStep) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto& zoneLog = zone.AddComponent<PhysicsRecorder>();
  Object& ball = Ball("Ball", {-3, 0, 0});
  Floating(ball).SetVelocity({5, 0, 0});
  auto& ballLog = ball.AddComponent<PhysicsRecorder>();

  auto perStep = EventsPerStep(zoneLog, 80, [&] { Steps(1); });
  std::vector<std::string> flat;
  for (const auto& step : perStep) {
    EXPECT_LE(step.size(), 1u);
    flat.insert(flat.end(), step.begin(), step.end());
  }
  // 0.1 m per step through a 2 m volume with a 1 m ball: about 30 steps inside.
  ASSERT_GE(flat.size(), 3u);
  EXPECT_EQ(flat.front(), "Enter:Ball");
  EXPECT_EQ(flat.back(), "Exit:Ball");
  EXPECT_EQ(zoneLog.Count("Enter:Ball"), 1);
  EXPECT_EQ(zoneLog.Count("Exit:Ball"), 1);
  // The first of the 30 or so steps inside reports Enter, which leaves 29 stays; the tolerance
  // covers steps where the two barely touch.
  EXPECT_NEAR(zoneLog.Count("Stay:Ball"), 29, 2);
  EXPECT_EQ(static_cast<int>(flat.size()), 2 + zoneLog.Count("Stay:Ball"));
  // The ball hears the same story about the zone.
  EXPECT_EQ(ballLog.Count("Enter:Zone"), 1);
  EXPECT_EQ(ballLog.Count("Exit:Zone"), 1);
  EXPECT_EQ(ballLog.Count("Stay:Zone"), zoneLog.Count("Stay:Ball"));
  // A trigger never pushes.
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().x, 5, 1e-4);
}

TEST_F(TriggerTest, SeveralStepsInOneFrameReportEachStep) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto& log = zone.AddComponent<PhysicsRecorder>();
  Object& ball = Ball("Ball", {0, 0, 0});
  Kinematic(ball);
  Step(1, 0.06);  // three fixed steps in one frame
  EXPECT_EQ(log.events, (std::vector<std::string>{"Enter:Ball", "Stay:Ball", "Stay:Ball"}));
}

// One row of the pair table. A kinematic flag counts only when the matching HasBody flag is set,
// because the test creates no body otherwise.
struct PairCase {
  const char* name;
  bool triggerHasBody, triggerKinematic;
  bool otherHasBody, otherKinematic, otherIsTrigger;
  bool reported;
};

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, APairNeedsARigidbodyOnOneSide) {
  const PairCase& c = GetParam();
  Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  if (c.triggerHasBody) {
    Rigidbody& rb = Floating(zone);
    rb.SetIsKinematic(c.triggerKinematic);
  }
  auto& log = zone.AddComponent<PhysicsRecorder>();
  Object& other = Box("Other", {0.5f, 0, 0});
  other.GetComponent<BoxCollider>()->SetIsTrigger(c.otherIsTrigger);
  if (c.otherHasBody) {
    Rigidbody& rb = Floating(other);
    rb.SetIsKinematic(c.otherKinematic);
  }
  Steps(2);
  const std::vector<std::string> expected =
      c.reported ? std::vector<std::string>{"Enter:Other", "Stay:Other"} : std::vector<std::string>{};
  EXPECT_EQ(log.events, expected);
}

// Silence is expected in just the two rows where neither side has a body. A kinematic body is
// enough, even against a static collider or another kinematic body, and two triggers follow the
// same rule.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(PairCase{"StaticTriggerStaticCollider", false, false, false, false, false, false},
                      PairCase{"StaticTriggerKinematicBody", false, false, true, true, false, true},
                      PairCase{"StaticTriggerDynamicBody", false, false, true, false, false, true},
                      PairCase{"KinematicTriggerStaticCollider", true, true, false, false, false, true},
                      PairCase{"KinematicTriggerKinematicBody", true, true, true, true, false, true},
                      PairCase{"TwoStaticTriggers", false, false, false, false, true, false},
                      PairCase{"StaticTriggerKinematicTrigger", false, false, true, true, true, true}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// Switching an object or its collider off drops the pair silently, and switching it on again
// starts a new one, so the next step gives Enter and not Stay. Code that balances Enter against
// Exit can't count on an Exit here.
TEST_F(TriggerTest, DeactivatingOrDisablingEndsThePairWithoutAnExit) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto& log = zone.AddComponent<PhysicsRecorder>();
  Object& ball = Ball("Ball", {0, 0, 0});
  Kinematic(ball);
  Steps(2);
  ASSERT_EQ(log.events, (std::vector<std::string>{"Enter:Ball", "Stay:Ball"}));

  log.events.clear();
  ball.SetActive(false);
  Steps(2);
  EXPECT_TRUE(log.events.empty());
  ball.SetActive(true);
  Steps(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"Enter:Ball"}));

  log.events.clear();
  ball.GetComponent<SphereCollider>()->SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(log.events.empty());
  ball.GetComponent<SphereCollider>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"Enter:Ball"}));

  log.events.clear();
  // No step runs in between, so the overlap looks the same before and after. Enter instead of Stay
  // shows that deactivation itself ends the pair, rather than the next step noticing a change.
  zone.SetActive(false);
  zone.SetActive(true);  // off and on between two steps: a fresh pair
  Steps(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"Enter:Ball"}));
}

// Destroys whatever enters its trigger, either at the end of the frame or at once.
class Shredder : public Component {
 public:
  bool immediately = false;
  int entered = 0;
  void OnTriggerEnter(Collider& other) override {
    ++entered;
    if (immediately) SceneManager::Get().DestroyImmediate(other.gameObject());
    else Destroy(other.gameObject());
  }
};

TEST_F(TriggerTest, DestroyingInsideACallbackIsSafeAndSilencesTheRestOfTheFrame) {
  for (bool immediately : {false, true}) {
    SCOPED_TRACE(immediately ? "DestroyImmediate" : "Destroy");
    ResetWorld();
    Object& zone = Trigger("Zone", {0, 0, 0}, {4, 2, 2});
    zone.AddComponent<Shredder>().immediately = immediately;
    auto& log = zone.AddComponent<PhysicsRecorder>();  // hears each entry after the shredder
    std::vector<Ref<PhysicsRecorder>> ballLogs;
    for (int i = 0; i < 3; ++i) {
      // Centres at x -1, 0 and 1 with radius 0.3 keep the balls apart and well inside the zone,
      // which covers -2 to 2, so all three enter in the first step.
      Object& ball = Ball("Ball" + std::to_string(i), {-1.0f + static_cast<float>(i), 0, 0}, 0.3f);
      Kinematic(ball);
      ballLogs.emplace_back(&ball.AddComponent<PhysicsRecorder>());
    }
    Step(1, 0.06);  // three steps in one frame
    EXPECT_EQ(zone.GetComponent<Shredder>()->entered, 3);
    // A ball destroyed at once is gone for the receivers after the shredder; one destroyed at the
    // end of the frame is still there for them, but no later report of the frame is about it.
    const int expected = immediately ? 0 : 3;
    EXPECT_EQ(static_cast<int>(log.events.size()), expected);
    // rfind with position 0 is a prefix test. The frame's second and third steps would have added
    // Stay entries if the destroyed balls were still reported.
    for (const std::string& e : log.events) EXPECT_EQ(e.rfind("Enter:", 0), 0u) << e;
    for (const auto& ballLog : ballLogs) {
      EXPECT_FALSE(ballLog);  // destroyed by the end of the frame either way
    }
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3).size(), 1u);  // the zone alone
    Step(2);
    EXPECT_EQ(static_cast<int>(log.events.size()), expected);
  }
}

TEST_F(TriggerTest, ReportsGoToTheColliderObjectAndTheBodyObject) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  Object& cart = Object::Create("Cart");
  cart.transform().SetPosition({0, 5, 0});
  Kinematic(cart);
  auto& cartLog = cart.AddComponent<PhysicsRecorder>();
  // The bumper has a collider but no body of its own, so it belongs to the cart's body. With the
  // cart at y 5, local y -5 puts it at the world origin.
  Object& bumper = Ball("Bumper", {0, 0, 0});
  bumper.transform().SetParent(&cart.transform());
  bumper.transform().SetLocalPosition({0, -5, 0});  // inside the zone
  auto& bumperLog = bumper.AddComponent<PhysicsRecorder>();
  auto& sleeping = bumper.AddComponent<PhysicsRecorder>();
  sleeping.SetEnabled(false);  // reports reach disabled components too
  auto& zoneLog = zone.AddComponent<PhysicsRecorder>();

  Steps(1);
  EXPECT_EQ(bumper.GetComponent<SphereCollider>()->attachedRigidbody(), cart.GetComponent<Rigidbody>());
  // The zone hears the pair once, under the name of the collider's object and not the cart's.
  EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"Enter:Bumper"}));
  EXPECT_EQ(bumperLog.events, (std::vector<std::string>{"Enter:Zone"}));
  EXPECT_EQ(cartLog.events, (std::vector<std::string>{"Enter:Zone"}));
  EXPECT_EQ(sleeping.events, (std::vector<std::string>{"Enter:Zone"}));
}

TEST_F(TriggerTest, ATriggerRidingOnABodyFollowsIt) {
  Object& wall = Box("Wall", {0, 0, 5});
  Object& ghost = Object::Create("Ghost");
  Kinematic(ghost);
  Object& sensor = Trigger("Sensor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  sensor.transform().SetParent(&ghost.transform());
  auto& log = sensor.AddComponent<PhysicsRecorder>();
  for (int i = 0; i < 50 && log.events.empty(); ++i) {
    ghost.GetComponent<Rigidbody>()->MovePosition(ghost.transform().position() + Vec3(0, 0, 0.2f));
    Steps(1);
  }
  ASSERT_EQ(log.events, (std::vector<std::string>{"Enter:Wall"}));
  // The sensor reaches the wall's face (z 4.5) when the ghost is at 4.25.
  EXPECT_GE(ghost.transform().position().z, 4.2f);
  // Moves of 0.2 m put the ghost at 4.2, where the sensor's front is at 4.45 and still short, then
  // at 4.4, where it is at 4.65 and inside the wall.
  EXPECT_LE(ghost.transform().position().z, 4.5f);
  // The wall has no body, so the pair is reported on the strength of the ghost's body, which
  // carries the sensor.
  EXPECT_EQ(wall.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(TriggerTest, SwitchingIsTriggerTurnsContactsIntoReports) {
  Floor();
  Object& ball = Ball("Ball", {0, 0.5f, 0});
  ball.AddComponent<Rigidbody>();
  Object& zone = Trigger("Zone", {0, 0.5f, 0}, {3, 3, 3});
  auto& log = zone.AddComponent<PhysicsRecorder>();
  Steps(2);
  EXPECT_EQ(log.Count("Enter:Ball"), 1);
  zone.GetComponent<BoxCollider>()->SetIsTrigger(false);  // now a solid static box around the ball
  log.events.clear();
  Steps(2);
  // The trigger pair ends without an Exit, and the same two colliders start over as a contact with
  // its own CollisionEnter.
  EXPECT_EQ(log.Count("Exit:Ball"), 0);
  EXPECT_EQ(log.Count("CollisionEnter:Ball"), 1);
}

}  // namespace
}  // namespace wisp::testing
