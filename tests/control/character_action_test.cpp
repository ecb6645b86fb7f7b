/*
 * Runs scripted actions on bare objects and checks when their event lists fire and where the
 * affected object ends up. DoAction, or autoStart, begins a countdown of the action's delay; then
 * the start list fires and the animation, move, jump or fight begins. Completion depends on the
 * kind: the base action has none, a move or jump completes by arriving, and a fight waits for its
 * key event. Each test attaches its counters and lets a first step run Start before it calls
 * DoAction.
 */
#include "control/character_action.h"

#include "control/fighting_action.h"
#include "control/jump_action.h"
#include "control/level_fixture.h"
#include "control/movement_action.h"
#include "platform/anim/animator.h"

namespace wisp::testing {
namespace {

// Counts how often an action's event lists fire.
struct Fired {
  int start = 0, step = 0, completed = 0;
};

class CharacterActionTest : public LevelTest {
 protected:
  // The listeners hold f by reference, so it has to outlive every step in which the action can
  // fire. The step list belongs to MovementAction, hence the cast; for other actions f.step stays
  // 0.
  void Watch(CharacterAction& a, Fired& f) {
    a.OnActionStart.AddListener([&f] { ++f.start; });
    a.OnActionCompleted.AddListener([&f] { ++f.completed; });
    if (auto* m = dynamic_cast<MovementAction*>(&a)) m->OnStepCompleted.AddListener([&f] { ++f.step; });
  }
  Object& Marker(const std::string& name, Vec3 at) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(at);
    return o;
  }
  // Frames of 1/60 s.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(CharacterActionTest, AnAutoStartWithNoDelayPerformsAfterTheStartStepNotInsideIt) {
  Object& o = Object::Create("Waver");
  Animator& anim = o.AddComponent<Animator>();
  CharacterAction& a = o.AddComponent<CharacterAction>();
  a.autoStart = true;
  a.animationTrigger = "Wave";
  Fired f;
  Watch(a, f);
  Step(1);  // Start runs here: the countdown begins but does not finish in the same step
  EXPECT_EQ(f.start, 0);
  EXPECT_FALSE(anim.IsTriggerSet("Wave"));
  Step(1);
  EXPECT_EQ(f.start, 1);
  EXPECT_TRUE(anim.IsTriggerSet("Wave"));
  Seconds(1);
  EXPECT_EQ(f.completed, 0);  // the base action never completes
}

TEST_F(CharacterActionTest, TheDelayIsWaitedAndEveryRequestPerformsOnce) {
  Object& o = Object::Create("Bell");
  CharacterAction& a = o.AddComponent<CharacterAction>();
  a.delay = 1;
  Fired f;
  Watch(a, f);
  Step(1);
  a.DoAction();
  // The second request neither restarts nor replaces the first. After 0.9 s both are still
  // waiting, and at 1.1 s both have performed.
  a.DoAction();
  Seconds(0.9f);
  EXPECT_EQ(f.start, 0);
  Seconds(0.2f);
  EXPECT_EQ(f.start, 2);
}

TEST_F(CharacterActionTest, TheAnimationGoesToTheAffectedObjectAndTheBoolIsNeverCleared) {
  // The director has no Animator of its own, so the trigger and the bool can only show up on the
  // actor.
  Object& self = Object::Create("Director");
  Object& actor = Object::Create("Actor");
  Animator& anim = actor.AddComponent<Animator>();
  CharacterAction& a = self.AddComponent<CharacterAction>();
  a.affectedTransform = &actor;
  a.animationTrigger = "Bow";
  a.animationBool = "IsHappy";
  Step(1);
  a.DoAction();
  Seconds(2);
  EXPECT_TRUE(anim.IsTriggerSet("Bow"));
  EXPECT_TRUE(anim.GetBool("IsHappy"));
}

TEST_F(CharacterActionTest, MovementArrivesThenFiresTheStepAndTheCompletionOnce) {
  Object& o = Marker("Walker", Vec3(0));
  MovementAction& m = o.AddComponent<MovementAction>();
  m.targetDestination = &Marker("Goal", Vec3(4, 0, 0));
  m.duration = 1;
  Fired f;
  Watch(m, f);
  Step(1);
  m.DoAction();
  Seconds(0.5f);
  // The object covers 4 units in 1 s, about 0.07 a frame, so the tolerance of 0.1 allows for one
  // frame's difference in when the move began.
  EXPECT_NEAR(o.transform().position().x, 2, 0.1f);  // linear
  Seconds(0.6f);
  EXPECT_NEAR(o.transform().position().x, 4, 1e-4f);
  EXPECT_EQ(f.step, 1);
  EXPECT_EQ(f.completed, 1);
}

TEST_F(CharacterActionTest, ALoopedMoveStepsOnArrivalCompletesBackHomeAndStepsOnlyOnceEver) {
  Object& o = Marker("Guard", Vec3(0));
  MovementAction& m = o.AddComponent<MovementAction>();
  m.targetDestination = &Marker("Post", Vec3(0, 0, 3));
  m.duration = 1;
  // A looped move is one trip out and back, each way taking the full duration: the step fires at
  // the post after 1 s, the completion at home after 2 s.
  m.isLooped = true;
  Fired f;
  Watch(m, f);
  Step(1);
  m.DoAction();
  Seconds(1.05f);
  EXPECT_EQ(f.step, 1);
  EXPECT_EQ(f.completed, 0);
  Seconds(1.05f);
  EXPECT_EQ(f.completed, 1);
  EXPECT_NEAR(glm::length(o.transform().position()), 0, 1e-4f);
  // The second round trip adds a completion but no step, because the step fires once in the
  // action's life and not once per request.
  m.DoAction();
  Seconds(2.2f);
  EXPECT_EQ(f.step, 1);
  EXPECT_EQ(f.completed, 2);
}

TEST_F(CharacterActionTest, MovementDestinationRules) {
  struct Case {
    const char* name;
    float stopAtDistance;
    bool useSelfHeight;
    Vec3 expected;  // where the affected object ends
  };
  // The action sits at (0, 2, 0), the affected object at (10, 0, 0), the goal at (0, 5, 4).
  const Case cases[] = {
      {"all the way", 0, false, {0, 5, 4}},
      // One unit short along the line from the action's own object (not the affected one).
      {"stops short", 1, false, Vec3(0, 5, 4) - glm::normalize(Vec3(0, 3, 4))},
      {"keeps the action's own height", 0, true, {0, 2, 4}},
  };
  // For "stops short" the line from the action to the goal is (0, 3, 4), 5 long, with direction
  // (0, 0.6, 0.8). One unit back from (0, 5, 4) is (0, 4.4, 3.2). Measured from the actor at x =
  // 10, the end would lie off x = 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& self = Marker("Director", Vec3(0, 2, 0));
    Object& actor = Marker("Actor", Vec3(10, 0, 0));
    MovementAction& m = self.AddComponent<MovementAction>();
    m.targetDestination = &Marker("Goal", Vec3(0, 5, 4));
    m.affectedTransform = &actor;
    m.duration = 0.5f;
    m.stopAtDistance = c.stopAtDistance;
    m.useSelfHeight = c.useSelfHeight;
    Step(1);
    m.DoAction();
    Seconds(0.7f);
    EXPECT_NEAR(glm::length(actor.transform().position() - c.expected), 0, 1e-4f);
    // The action's own object only lends its position to the sums; it must not move itself.
    EXPECT_EQ(self.transform().position(), Vec3(0, 2, 0));
  }
}

TEST_F(CharacterActionTest, MovingABodyMakesItKinematicAdvancesInPhysicsStepsAndCompletes) {
  Object& o = Box("Crate", Vec3(0, 0.5f, 0));
  Rigidbody& rb = o.AddComponent<Rigidbody>();
  MovementAction& m = o.AddComponent<MovementAction>();
  m.targetDestination = &Marker("Shelf", Vec3(0, 0.5f, 2));
  m.duration = 0.5f;
  m.moveRigidbody = true;
  Fired f;
  Watch(m, f);
  Steps(1);
  m.DoAction();
  Steps(2);
  EXPECT_TRUE(rb.isKinematic());
  Steps(30);
  EXPECT_NEAR(glm::length(rb.position() - Vec3(0, 0.5f, 2)), 0, 1e-3f);
  EXPECT_EQ(f.completed, 1);
  // A move of the body fires the completion alone, unlike the move of a plain transform, which
  // fires the step as well.
  EXPECT_EQ(f.step, 0);
  // The body is not handed back to the physics when the move ends; whoever needs it dynamic again
  // has to switch it.
  EXPECT_TRUE(rb.isKinematic());
}

TEST_F(CharacterActionTest, TheMoveCanTurnToFaceTheGoalAndTakeItsRotation) {
  Object& o = Marker("Dancer", Vec3(0));
  MovementAction& m = o.AddComponent<MovementAction>();
  Object& goal = Marker("Spot", Vec3(5, 0, 0));
  // The goal's rotation differs from the direction towards it, so the two options cannot be
  // mistaken for each other: lookAtTarget gives kRight, applyTargetRotation gives -kForward.
  goal.transform().SetRotation(EulerToQuat(Vec3(0, 180, 0)));
  m.targetDestination = &goal;
  m.duration = 1;
  m.lookAtTarget = true;
  Step(1);
  m.DoAction();
  // Still under way at 0.6 s of 1 s, so the turn must be finished before the arrival.
  Seconds(0.6f);
  EXPECT_NEAR(glm::dot(o.transform().forward(), kRight), 1, 1e-3f);

  Object& p = Marker("Pirouette", Vec3(0));
  MovementAction& r = p.AddComponent<MovementAction>();
  r.targetDestination = &goal;
  r.duration = 0.5f;
  r.applyTargetRotation = true;
  Step(1);
  r.DoAction();
  Seconds(0.7f);
  EXPECT_NEAR(glm::dot(p.transform().forward(), -kForward), 1, 1e-3f);
}

TEST_F(CharacterActionTest, AJumpLandsOnTheGoalAlongAnArcAndCompletes) {
  Object& o = Marker("Frog", Vec3(0));
  JumpAction& j = o.AddComponent<JumpAction>();
  j.targetDestination = &Marker("Lily", Vec3(4, 0, 0));
  j.duration = 1;
  j.height = 2;
  Fired f;
  Watch(j, f);
  Step(1);
  j.DoAction();
  // About half way, where the arc of height 2 is near its top; the limit of 1.5 leaves room for a
  // frame or two.
  Seconds(0.5f);
  EXPECT_GT(o.transform().position().y, 1.5f);
  Seconds(0.6f);
  EXPECT_NEAR(glm::length(o.transform().position() - Vec3(4, 0, 0)), 0, 1e-4f);
  EXPECT_EQ(f.completed, 1);
}

TEST_F(CharacterActionTest, WithSelfHeightAJumpKeepsTheAffectedObjectsHeightUnlikeAMove) {
  // The three heights differ, 3 for the action, 1 for the actor and 6 for the goal, so the final y
  // tells which one was used. A jump keeps the actor's 1, where a move would take the action's 3.
  Object& self = Marker("Director", Vec3(0, 3, 0));
  Object& actor = Marker("Actor", Vec3(0, 1, 0));
  JumpAction& j = self.AddComponent<JumpAction>();
  j.targetDestination = &Marker("Goal", Vec3(2, 6, 0));
  j.affectedTransform = &actor;
  j.useSelfHeight = true;
  j.duration = 0.5f;
  Step(1);
  j.DoAction();
  Seconds(0.7f);
  EXPECT_NEAR(glm::length(actor.transform().position() - Vec3(2, 1, 0)), 0, 1e-4f);
}

TEST_F(CharacterActionTest, AFightCompletesOnlyAtItsKeyEvent) {
  Object& o = Object::Create("Boxer");
  Animator& anim = o.AddComponent<Animator>();
  FightingAction& fight = o.AddComponent<FightingAction>();
  fight.animationTrigger = "Punch";
  Fired f;
  Watch(fight, f);
  Step(1);
  fight.DoAction();
  // Time alone must not complete a fight, however long the animation has been triggered.
  Seconds(1);
  EXPECT_TRUE(anim.IsTriggerSet("Punch"));
  EXPECT_EQ(f.completed, 0);
  fight.OnFightingKeyEvent();
  EXPECT_EQ(f.completed, 1);
}

TEST_F(CharacterActionTest, AMoveOrJumpWithoutADestinationDoesNothing) {
  Object& o = Marker("Lost", Vec3(1, 2, 3));
  MovementAction& m = o.AddComponent<MovementAction>();
  JumpAction& j = o.AddComponent<JumpAction>();
  Fired fm, fj;
  Watch(m, fm);
  Watch(j, fj);
  Step(1);
  m.DoAction();
  j.DoAction();
  Seconds(2.5f);
  // The start list fires even though there is nowhere to go; only the movement and the completion
  // are left out.
  EXPECT_EQ(fm.start, 1);
  // Counts never go down, so a sum of 0 means that neither action completed.
  EXPECT_EQ(fm.completed + fj.completed, 0);
  EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace wisp::testing
