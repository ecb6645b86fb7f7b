// The people's movements, turns, postures, looking, paths and running, their timings and where
// they end; hostages and the ragdoll reset.
#include "core/results_manager.h"
#include "npc/ragdoll_controller.h"
#include "npc/victim_behaviour.h"
#include "npc/npc_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_path.h"
#include "platform/ui/canvas.h"

namespace wisp {
namespace {

using testing::PeopleTest;

// Moves people with their scripted reactions and checks place, facing and animation at frames just
// before and just after the expected end. A test spawns a person, marks a target with Point, calls
// a reaction and steps at 60 frames a second; walking and displacing go at 1.25 units a second.
// TakeTriggers hands over the animator triggers set since it was last called, so each check sees
// only new ones. The hostage tests add a victim to such a person and swap the game manager's
// results for a recorder that notes the outcome and its time.
Object& Point(const Vec3& at, const Vec3& euler = Vec3(0)) {
  Object& o = Object::Create("Point");
  o.transform().SetPosition(at);
  o.transform().SetEulerAngles(euler);
  return o;
}

// Heading in degrees from +z towards +x: a forward of (1, 0, 0) gives 90 and (-1, 0, 0) gives -90.
// The result lies between -180 and 180, and a half turn may come out with either sign, so tests
// for it compare the absolute value.
float Yaw(const Transform& t) {
  const Vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(PeopleTest, WalkingToAPointFiveUnitsAwayTakesFourSeconds) {
  NPCBehaviour& person = Spawn();
  Object& target = Point(Vec3(0, 0, 5));
  person.REACT_GoToPoint(&target);
  EXPECT_TRUE(person.selfAnimator->GetBool("IsWalking"));
  EXPECT_EQ(TakeTriggers(person), (std::vector<std::string>{"Walk"}));
  // 5 units at 1.25 a second take 240 frames. At 230 the person must still be walking; at 242 it
  // must have arrived and stopped the animation.
  Step(60 * 3 + 50);
  EXPECT_TRUE(person.selfAnimator->GetBool("IsWalking"));
  EXPECT_LT(person.transform().position().z, 5 - 0.01f);
  Step(12);
  EXPECT_FALSE(person.selfAnimator->GetBool("IsWalking"));
  ExpectNear(person.transform().position(), Vec3(0, 0, 5), 1e-3f);
}

TEST_F(PeopleTest, WalkingGlancesTowardsThePointAndTurnsBack) {
  NPCBehaviour& person = Spawn();
  Object& target = Point(Vec3(5, 0, 0));
  person.REACT_GoToPoint(&target);
  // The turn towards +x takes about half a second and the turn back as much again. The wider
  // tolerance here leaves room for the way back having begun.
  Step(31);
  EXPECT_NEAR(Yaw(person.transform()), 90, 3);
  Step(31);
  EXPECT_NEAR(Yaw(person.transform()), 0, 1);
}

TEST_F(PeopleTest, DisplacingMovesAtWalkingSpeedWithoutAnimation) {
  NPCBehaviour& person = Spawn();
  Object& target = Point(Vec3(-2.5f, 0, 0));
  person.REACT_DisplaceTo(&target);
  // No trigger may be set: the person slides in whatever animation it is in.
  EXPECT_TRUE(TakeTriggers(person).empty());
  Step(116);  // 2.5 units at 1.25 units a second
  EXPECT_GT(person.transform().position().x, -2.5f + 0.01f);
  // The move takes 120 frames; the checks are at 116 and 121.
  Step(5);
  ExpectNear(person.transform().position(), Vec3(-2.5f, 0, 0));
}

TEST_F(PeopleTest, ScareRunningFacesThePointAndArrivesInTwoSeconds) {
  NPCBehaviour& person = Spawn();
  Object& target = Point(Vec3(-4, 0, 0));
  person.React_ScareRunToPoint(&target);
  EXPECT_EQ(TakeTriggers(person), (std::vector<std::string>{"ScaredRun"}));
  // The turn is done within 16 frames, long before the run ends at about frame 120.
  Step(16);
  EXPECT_NEAR(Yaw(person.transform()), -90, 1);
  Step(105);
  ExpectNear(person.transform().position(), Vec3(-4, 0, 0));
}

// Runs the jump and the fall to the same landing point. Both take on the place and yaw of the
// landing; they differ in the arc, which peaks near 2 for the jump and stays flat for the fall.
TEST_F(PeopleTest, JumpingToAPointStopsOtherMovesAndArcsTwoUnitsHigh) {
  struct Case {
    bool jump;
    float minPeak, maxPeak;
  };
  for (const Case& c : {Case{true, 1.9f, 2.01f}, Case{false, 0, 1e-4f}}) {
    NPCBehaviour& person = Spawn();
    // A walk far off in the other direction, so that one left running would show clearly in the
    // final position.
    Object& walkTo = Point(Vec3(0, 0, -20));
    Object& landing = Point(Vec3(3, 0, 4), Vec3(0, 90, 0));
    person.REACT_GoToPoint(&walkTo);
    Step(10);
    if (c.jump) person.REACT_JumpToPoint(&landing);
    else person.REACR_FallToPoint(&landing);
    float peak = 0;
    // The height is sampled on each frame because the peak lies somewhere in the middle of the
    // move.
    for (int i = 0; i < 42; ++i) {
      Step();
      peak = std::max(peak, person.transform().position().y);
    }
    EXPECT_GE(peak, c.minPeak);
    EXPECT_LE(peak, c.maxPeak);
    Step(20);  // the killed walk must not pull the person away again
    ExpectNear(person.transform().position(), Vec3(3, 0, 4), 2e-3f);
    EXPECT_NEAR(Yaw(person.transform()), 90, 0.5);
    // Removes the person and lets a frame pass before the next case spawns another in the same
    // place.
    Destroy(person.gameObject());
    Step();
  }
}

TEST_F(PeopleTest, AnImpactThrowsThePersonAwayAlongTheGround) {
  struct Case {
    Vec3 origin;
    Vec3 landing;
  };
  // The throw is 5.5 units along the direction from the origin to the person. Diagonally, that is
  // 5.5 / 1.414 = 3.89 on each axis. In the case with a raised origin the direction is normalised
  // with its height included and the height dropped afterwards, so each axis gets 5.5 / 1.732 =
  // 3.18 and the person lands nearer.
  const float d = 5.5f / std::sqrt(2.0f);
  for (const Case& c : {Case{Vec3(-1, 0, 0), Vec3(5.5f, 0, 0)}, Case{Vec3(-1, 1, -1), Vec3(5.5f / std::sqrt(3.0f), 0, 5.5f / std::sqrt(3.0f))},
                        Case{Vec3(-1, 0, -1), Vec3(d, 0, d)}}) {
    NPCBehaviour& person = Spawn();
    Object& origin = Point(c.origin);
    person.REACT_umpFromImpact(&origin);
    float peak = 0;
    for (int i = 0; i < 50; ++i) {
      Step();
      peak = std::max(peak, person.transform().position().y);
    }
    EXPECT_GT(peak, 1.8f);
    ExpectNear(person.transform().position(), c.landing, 2e-3f);
    Destroy(person.gameObject());
    Step();
  }
}

TEST_F(PeopleTest, AnImpactFromThePersonsOwnPlaceDoesNotMoveIt) {
  NPCBehaviour& person = Spawn(Vec3(1, 0, 1));
  Object& origin = Point(Vec3(1, 0, 1));
  // The offset is zero, so there is no direction to throw in. Normalising it would give NaN and
  // spoil the position.
  person.REACT_umpFromImpact(&origin);
  Step(60);
  ExpectNear(person.transform().position(), Vec3(1, 0, 1));
}

TEST_F(PeopleTest, TurningAbsoluteRelativeAndByDegrees) {
  NPCBehaviour& person = Spawn();
  person.transform().SetEulerAngles(Vec3(0, 90, 0));
  // With false the turn goes to a yaw of 180 whatever the start; a half turn added to 90 would end
  // at -90 instead.
  person.REACT_Do180(false);
  Step(32);
  EXPECT_NEAR(std::abs(Yaw(person.transform())), 180, 0.5);
  // With true the half turn is added to the current yaw: 180 + 180 reads as 0.
  person.REACT_Do180(true);
  Step(32);
  EXPECT_NEAR(Yaw(person.transform()), 0, 0.5);
  // Twists are relative too: 0 + 45 = 45, then 45 - 135 = -90.
  person.REACT_DoTwist(45);
  Step(15);
  EXPECT_LT(Yaw(person.transform()), 44);
  Step(17);
  EXPECT_NEAR(Yaw(person.transform()), 45, 0.5);
  person.REACT_DoTwist(-135);
  Step(32);
  EXPECT_NEAR(Yaw(person.transform()), -90, 0.5);
}

TEST_F(PeopleTest, StandingUpLeavesTheLyingPose) {
  NPCBehaviour& person = Spawn();
  person.REACT_FallBackwards();
  // Drops the trigger of the fall, so that the later check sees StandUp alone.
  TakeTriggers(person);
  person.REACT_StandUp();
  EXPECT_EQ(person.currentPose, NPCPose::Standing);
  EXPECT_EQ(TakeTriggers(person), (std::vector<std::string>{"StandUp"}));
}

TEST_F(PeopleTest, StandingUpWithRotationTurnsToMinus180AndLowersTheBody) {
  NPCBehaviour& person = Spawn(Vec3(2, 0.4f, 0));
  // Starts from a body driven by physics, so that the switch to kinematic can be seen.
  person.selfBody->SetIsKinematic(false);
  person.currentPose = NPCPose::LyingDown;
  person.REACT_StandUpWithRotation();
  EXPECT_TRUE(person.selfBody->isKinematic());
  EXPECT_EQ(person.currentPose, NPCPose::Standing);
  EXPECT_EQ(TakeTriggers(person), (std::vector<std::string>{"StandUp"}));
  Step(64);
  // The start at 0.4 tells a move to height -0.5 from a lowering by 0.5, which would end at -0.1.
  EXPECT_NEAR(person.transform().position().y, -0.5f, 1e-3);
  EXPECT_NEAR(person.transform().position().x, 2, 1e-3);
  EXPECT_NEAR(std::abs(Yaw(person.transform())), 180, 0.5);
}

// Sitting attaches the person to the seat at once and then eases its local position to zero, which
// brings it to the seat's place and yaw. The rigidbody is gone by the end, and the pose stays
// Standing.
TEST_F(PeopleTest, SittingOnAnAnchorParentsThePersonAndDropsItsBody) {
  NPCBehaviour& person = Spawn(Vec3(1, 0, 0));
  Object& seat = Point(Vec3(0, 1, 3), Vec3(0, 30, 0));
  person.REACT_SitAndKickAround(&seat);
  EXPECT_EQ(person.transform().parent(), &seat.transform());
  ExpectNear(person.transform().position(), Vec3(1, 0, 0));  // world place kept at first
  EXPECT_EQ(TakeTriggers(person), (std::vector<std::string>{"SitKicking"}));
  Step(20);
  ExpectNear(person.transform().localPosition(), Vec3(0));
  EXPECT_NEAR(Yaw(person.transform()), 30, 0.5);
  EXPECT_EQ(person.GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(person.currentPose, NPCPose::Standing);
  // Body moves without a body fall back to the transform.
  Object& target = Point(Vec3(0, 1, 4.25f));
  person.REACT_DisplaceTo(&target);
  // 1.25 units take one second, or 60 frames. The target is a world position, although the person
  // is now a child of a turned seat.
  Step(62);
  ExpectNear(person.transform().position(), Vec3(0, 1, 4.25f));
}

// Follows the head weight through both ways of stopping. StopLooking(true) drops the target at
// once but keeps the weight; StopLooking(false) keeps the target and fades the weight first.
TEST_F(PeopleTest, LookingBlendsTheHeadWeightInAndOut) {
  NPCBehaviour& person = Spawn();
  Object& target = Point(Vec3(2, 1.6f, 2));
  person.REACT_FixLookTo(&target);
  Step(20);
  const float partway = person.weight;
  EXPECT_GT(partway, 0.2f);
  EXPECT_LT(partway, 1);
  EXPECT_NEAR(person.selfAnimator->ikGoals().lookAt.weight, partway, 0.05);
  ExpectNear(person.selfAnimator->ikGoals().lookAt.position, Vec3(2, 1.6f, 2));
  person.StopLooking(true);
  EXPECT_FALSE(person.currentLookingPoint);
  EXPECT_FLOAT_EQ(person.weight, partway);
  Step();
  // The stored weight is still partway, but without a target the animator must get 0, or the head
  // would turn to a stale point.
  EXPECT_FLOAT_EQ(person.selfAnimator->ikGoals().lookAt.weight, 0);  // nothing looked at
  person.REACT_FixLookTo(&target);
  Step();
  EXPECT_GE(person.weight, partway);  // from where it was left, not from 0
  Step(45);
  EXPECT_FLOAT_EQ(person.weight, 1);
  person.StopLooking(false);
  // The fade from 1 takes between 40 and 46 frames.
  Step(40);
  EXPECT_TRUE(person.currentLookingPoint);  // cleared only when the weight is down
  EXPECT_GT(person.weight, 0);
  Step(6);
  EXPECT_FLOAT_EQ(person.weight, 0);
  EXPECT_FALSE(person.currentLookingPoint);
}

TEST_F(PeopleTest, PathsStartAndStopOnRequest) {
  NPCBehaviour& person = Spawn();
  person.StopPathing();  // no path yet: nothing happens
  TweenPath& path = person.gameObject().AddComponent<TweenPath>();
  path.autoPlay = false;
  path.waypoints = {Vec3(0, 0, 2), Vec3(2, 0, 2)};
  path.duration = 2;
  // With autoPlay off the person has to stay where it is until asked.
  Step(10);
  ExpectNear(person.transform().position(), Vec3(0));
  person.StartFollowingPath();
  // A quarter of the two seconds, so the person is still on its way when it is stopped.
  Step(30);
  const Vec3 stoppedAt = person.transform().position();
  EXPECT_GT(stoppedAt.z, 0.5f);
  person.StopPathing();
  Step(60);
  ExpectNear(person.transform().position(), stoppedAt);
}

TEST_F(PeopleTest, RunningMovesForwardByAFixedStepDistance) {
  NPCBehaviour& person = Spawn();
  person.transform().SetEulerAngles(Vec3(0, 90, 0));
  person.SetRunSpeed();
  EXPECT_FLOAT_EQ(person.forwardMoveSpeed, 0.03f);
  // The speed is a distance for each physics step, not for each second. 50 steps of 0.03 make 1.5
  // units along +x, the way the person faces; the tolerance is a little more than one step.
  Step(60);  // 50 physics steps
  EXPECT_NEAR(person.transform().position().x, 50 * 0.03f, 0.04f);
  EXPECT_NEAR(person.transform().position().z, 0, 1e-3);
}

// Coming back to life moves the person to its hip, 0.6 lower: x and z are taken over, and 0.2 -
// 0.6 gives -0.4. The animator, switched off for the ragdoll, is on again.
TEST_F(PeopleTest, ARagdollComesBackToLifeWhereItsHipLies) {
  NPCBehaviour& person = Spawn();
  Object& hip = Point(Vec3(3, 0.2f, -1));
  hip.transform().SetParent(&person.transform());
  RagdollController& ragdoll = person.gameObject().AddComponent<RagdollController>();
  ragdoll.hip = &hip;
  person.DisableAnimator();
  EXPECT_FALSE(person.selfAnimator->enabled());
  ragdoll.RagdollToLife();
  EXPECT_TRUE(person.selfAnimator->enabled());
  ExpectNear(person.transform().position(), Vec3(3, -0.4f, -1));
}

TEST_F(PeopleTest, AnimationEventsReachTheLevelThroughThePersonsHooks) {
  NPCBehaviour& person = Spawn();
  WireProbe(person.OnAnimationEvent, "anim");
  WireProbe(person.AfterKO, "ko");
  // A fall whose landing calls the person's hook, and a faint that fires its knock-out list.
  std::vector<std::string> errors;
  // Event times are fractions of the state's duration, so 0.8 of 0.5 s falls at 0.4 s, or frame
  // 24. The checks at frames 20 and 30 lie on either side of it. The function names must match
  // what the person answers to: AnimationEvent runs OnAnimationEvent, and AfterKOEvents runs
  // AfterKO.
  auto controller = AnimatorController::Parse(Json::parse(R"({
    "states": [{"name": "Idle", "loop": true},
               {"name": "Fall", "duration": 0.5, "events": [{"time": 0.8, "function": "AnimationEvent"}]},
               {"name": "Faint", "duration": 0.5, "events": [{"time": 1, "function": "AfterKOEvents"}]}],
    "transitions": [{"from": "*", "to": "Fall", "when": [{"trigger": "BackwardsFall"}]},
                    {"from": "*", "to": "Faint", "when": [{"trigger": "Faint"}]}]})"),
                                              "test person", errors);
  ASSERT_TRUE(errors.empty());
  person.selfAnimator->SetController(controller);
  person.REACT_FallBackwards();
  Step(20);
  EXPECT_EQ(probe->Count("anim"), 0);
  Step(10);
  EXPECT_EQ(probe->Count("anim"), 1);
  EXPECT_EQ(probe->Count("ko"), 0);
  person.selfAnimator->SetTrigger("Faint");
  Step(40);
  EXPECT_EQ(probe->Count("ko"), 1);
}

// Records the results the game manager asks for.
struct ResultsProbe : ResultsManager {
  // One entry for each request: whether it was a win, and the game time it came at.
  std::vector<std::pair<bool, double>> shown;
  void ShowResultsScreen(bool win) override { shown.push_back({win, Time::time()}); }
};

class HostageTest : public PeopleTest {
 protected:
  // Gives a spawned person a hidden help canvas and, on request, a sound, and adds the victim
  // behaviour after them. The step at the end lets the behaviour start and find the canvas
  // although it is inactive. Each call also installs a fresh recorder.
  VictimBehaviour& MakeHostage(bool withSound) {
    NPCBehaviour& person = Spawn();
    Object& help = Object::Create("Help");
    help.transform().SetParent(&person.transform());
    help.SetActive(false);
    help.AddComponent<Canvas>();
    if (withSound) {
      AudioSource& sound = person.gameObject().AddComponent<AudioSource>();
      // Keeps the sound silent until the release plays it.
      sound.playOnAwake = false;
      sound.clip = "pop";
    }
    VictimBehaviour& victim = person.gameObject().AddComponent<VictimBehaviour>();
    results = &Object::Create("Results").AddComponent<ResultsProbe>();
    gm->resultsManager = results;
    Step();
    return victim;
  }
  ResultsProbe* results = nullptr;
};

TEST_F(HostageTest, TheHelpMessageShowsWhenTheLevelStarts) {
  VictimBehaviour& victim = MakeHostage(false);
  ASSERT_TRUE(victim.messageCanvas);
  EXPECT_FALSE(victim.messageCanvas->gameObject().activeSelf());
  StartLevel();
  EXPECT_TRUE(victim.messageCanvas->gameObject().activeSelf());
}

TEST_F(HostageTest, ReleasingWinsTheLevelOneSecondLaterWithOrWithoutSound) {
  for (bool withSound : {false, true}) {
    VictimBehaviour& victim = MakeHostage(withSound);
    const double releasedAt = Time::time();
    victim.OnHostageReleased();
    // The result is logged at once; only the screen waits for the second to pass.
    EXPECT_TRUE(Logged("OnGameFinishedTrue"));
    Step(62);
    ASSERT_EQ(results->shown.size(), 1u);
    EXPECT_TRUE(results->shown[0].first);
    // The tolerance is a little more than one frame.
    EXPECT_NEAR(results->shown[0].second - releasedAt, 1, 0.02);
    if (AudioSource* sound = victim.GetComponent<AudioSource>()) {
      EXPECT_GE(sound->pitch, 0.9f);
      EXPECT_LE(sound->pitch, 1.1f);
      // The release varies the pitch by up to a tenth; exactly 1 would mean that it was left
      // alone.
      EXPECT_NE(sound->pitch, 1.0f);
    }
    Destroy(victim.gameObject());
    // The next round makes its own recorder, and the log is cleared so that its check cannot be
    // met by this round's line.
    Destroy(results->gameObject());
    log.clear();
    Step();
  }
}

TEST_F(HostageTest, AHostageThatDoesNotWinOnlyPlaysItsSound) {
  VictimBehaviour& victim = MakeHostage(false);
  victim.winOnRelease = false;
  victim.displayHelpOnLevelStart = false;
  StartLevel();
  EXPECT_FALSE(victim.messageCanvas->gameObject().activeSelf());
  victim.OnHostageReleased();
  // Half a second longer than the usual delay, so a win that came late would be recorded.
  Step(90);
  EXPECT_TRUE(results->shown.empty());
  EXPECT_FALSE(LoggedContaining("OnGameFinished"));
}

}  // namespace
}  // namespace wisp
