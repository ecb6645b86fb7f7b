/*
 * Checks how a steered body answers the stick under the different movement settings. A typical
 * test builds an object, sets the entity's options, starts the level, hands over control, sends a
 * stick vector and runs physics steps before it reads the body. The start must come before the
 * stick, because an entity does not hear the broadcast until its component has started. The stick
 * reaches all started entities, while control is given to one entity through ControlEntity or a
 * possession. Expected distances rest on a 0.02 s step, a 1 kg ball and a default push of 0.2 N·s.
 */
#include "control/controllable_entity.h"

#include "control/level_fixture.h"
#include "ghost/possessable.h"
#include "platform/math/rotation.h"

namespace wisp::testing {
namespace {

class ControllableEntityTest : public LevelTest {
 protected:
  // A floating ball (no gravity, no drag) that can be steered.
  ControllableEntity& Steerable(const std::string& name, Vec3 at = Vec3(0)) {
    Object& o = Ball(name, at);
    Floating(o);
    return o.AddComponent<ControllableEntity>();
  }
  static Rigidbody& BodyOf(ControllableEntity& e) { return *e.GetComponent<Rigidbody>(); }
};

// moveWithNoRotation wins over moveByRolling: with both set, the body travels without any spin.
struct SteeringCase {
  const char* name;
  bool moveByRolling;
  bool moveWithNoRotation;
  bool rolls;  // spins about the axis that rolls it towards the stick
};

TEST_F(ControllableEntityTest, EachSteeringModeMovesTheBodyTowardsTheStick) {
  const SteeringCase cases[] = {
      {"roll", true, false, true},
      {"roll without rotation", true, true, false},
      {"push", false, true, false},
  };
  for (const SteeringCase& c : cases) {
    SCOPED_TRACE(c.name);
    ControllableEntity& e = Steerable(c.name);
    e.moveByRolling = c.moveByRolling;
    e.moveWithNoRotation = c.moveWithNoRotation;
    // StartLevel runs again for each new entity, since the step inside it is what lets the
    // component just added start listening.
    StartLevel();
    e.ControlEntity(true);
    Stick({0, 1});
    Steps(10);
    Rigidbody& rb = BodyOf(e);
    // 0.2 N·s a step on 1 kg: 0.02 s × (0.2 + 0.4 + … + 2.0) m/s.
    EXPECT_NEAR(rb.position().z, 0.22f, 1e-3f);
    EXPECT_NEAR(rb.position().x, 0, 1e-4f);
    if (c.rolls) EXPECT_GT(rb.angularVelocity().x, 0.1f);
    else EXPECT_NEAR(glm::length(rb.angularVelocity()), 0, 1e-4f);
    // The next case puts its ball at the origin too, so this one has to be gone first or the two
    // would overlap.
    Destroy(e.gameObject());
    Steps(1);
  }
}

// With both flags off the entity walks. A push ignores the stick's length, so half and full stick
// travel equally far. Walking shifts the body by |stick| × 0.2 a step without building up speed:
// five steps give 0.5 at half stick and 1.0 at full.
TEST_F(ControllableEntityTest, PushingUsesOnlyTheDirectionWhileWalkingScalesWithTheStick) {
  struct Case {
    bool walk;
    float stick;
  };
  // Distance after 5 physics steps for a half and a full stick push.
  auto travelled = [&](bool walk, float stick) {
    ControllableEntity& e = Steerable("thing");
    e.moveByRolling = false;
    e.moveWithNoRotation = !walk;
    StartLevel();
    e.ControlEntity(true);
    Stick({0, stick});
    Steps(5);
    const float z = BodyOf(e).position().z;
    Destroy(e.gameObject());
    Steps(1);
    return z;
  };
  EXPECT_NEAR(travelled(false, 0.5f), travelled(false, 1.0f), 1e-4f);
  const float halfWalk = travelled(true, 0.5f);
  EXPECT_NEAR(halfWalk, 5 * 0.5f * 0.2f, 1e-3f);  // |stick| × moveSpeed per step
  EXPECT_NEAR(travelled(true, 1.0f), 2 * halfWalk, 1e-3f);
}

// A step moves along the facing from before its own turn, so the first one goes 0.2 along +z
// although the chair has already turned 5° towards +x.
TEST_F(ControllableEntityTest, WalkingTurnsAtMostRotationSpeedAndStepsAlongThePreviousFacing) {
  ControllableEntity& e = Steerable("chair");
  e.moveByRolling = false;
  StartLevel();
  e.ControlEntity(true);
  Stick({1, 0});  // to the right, while the chair faces +z
  Steps(1);
  Rigidbody& rb = BodyOf(e);
  EXPECT_NEAR(SignedAngle(kForward, rb.rotation() * kForward, kUp), 5, 1e-3f);
  EXPECT_NEAR(rb.position().z, 0.2f, 1e-4f);  // the first step still goes forward
  EXPECT_NEAR(rb.position().x, 0, 1e-4f);
  // At 5° a step the quarter turn takes 18 steps, so after 31 the chair has settled and its next
  // step goes the full 0.2 along x.
  Steps(30);
  EXPECT_NEAR(SignedAngle(kForward, rb.rotation() * kForward, kUp), 90, 1e-2f);
  const float x = rb.position().x;
  Steps(1);
  EXPECT_NEAR(rb.position().x - x, 0.2f, 1e-3f);
}

TEST_F(ControllableEntityTest, StickLengthsUpToTheDeadZoneMoveNothing) {
  struct Case {
    float length;
    bool moves;
  };
  // The limit itself belongs to the dead zone: a length of 0.1 stays put, 0.11 moves.
  for (const Case c : {Case{0.1f, false}, Case{0.11f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.length);
    ControllableEntity& e = Steerable("ball");
    StartLevel();
    e.ControlEntity(true);
    Stick({c.length, 0});
    Steps(3);
    EXPECT_EQ(glm::length(BodyOf(e).position()) > 1e-4f, c.moves);
    Destroy(e.gameObject());
    Steps(1);
  }
}

// Vertical control puts the stick's y into world y instead of z. The push builds up as it does on
// the level, so ten steps again give 0.22.
TEST_F(ControllableEntityTest, VerticalControlLiftsWithTheStickAndNeverMovesAlongZ) {
  ControllableEntity& e = Steerable("balloon");
  e.verticalControl = true;
  StartLevel();
  e.ControlEntity(true);
  Stick({0, 1});
  EXPECT_EQ(e.desiredMove, Vec3(0, 1, 0));
  Steps(10);
  EXPECT_NEAR(BodyOf(e).position().y, 0.22f, 1e-3f);
  EXPECT_NEAR(BodyOf(e).position().z, 0, 1e-4f);
}

// Taking control clears the kinematic flag unless keepKinematic is set, and releasing does not set
// it again, so both checks compare with `keep`.
TEST_F(ControllableEntityTest, ControlMakesAKinematicBodyPhysicalUnlessKeptAndNeverBack) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    Object& o = Box("crate", Vec3(0));
    Rigidbody& rb = Kinematic(o);
    ControllableEntity& e = o.AddComponent<ControllableEntity>();
    e.keepKinematic = keep;
    StartLevel();
    e.ControlEntity(true);
    EXPECT_EQ(rb.isKinematic(), keep);
    e.ControlEntity(false);
    EXPECT_EQ(rb.isKinematic(), keep);
    EXPECT_FALSE(e.isBeingControlled);
    Destroy(o);
    Steps(1);
  }
}

// Taking control reparents the ghost and snaps it from (2, 0, 0) to the broom's (3, 1, 0).
// Releasing leaves the parent as it is, so detaching the ghost is not part of
// ControlEntity(false).
TEST_F(ControllableEntityTest, TheGhostRidesAtTheOriginOfAnObjectThatCarriesIt) {
  ControllableEntity& e = Steerable("broom", Vec3(3, 1, 0));
  e.setCharacterParent = true;
  e.moveWithNoRotation = true;
  ghost->transform().SetPosition(Vec3(2, 0, 0));
  StartLevel();
  e.ControlEntity(true);
  EXPECT_EQ(ghost->transform().parent(), &e.transform());
  EXPECT_EQ(ghost->transform().position(), Vec3(3, 1, 0));
  Stick({0, 1});
  Steps(10);
  EXPECT_NEAR(glm::length(ghost->transform().position() - e.transform().position()), 0, 1e-4f);
  EXPECT_NEAR(ghost->transform().position().z, 0.22f, 1e-3f);
  e.ControlEntity(false);
  EXPECT_EQ(ghost->transform().parent(), &e.transform());
}

TEST_F(ControllableEntityTest, EveryEntityStoresTheStickButOnlyTheControlledOneMoves) {
  ControllableEntity& a = Steerable("a", Vec3(-2, 0, 0));
  ControllableEntity& b = Steerable("b", Vec3(2, 0, 0));
  Stick({0, 1});  // before the level starts nobody listens
  EXPECT_EQ(a.desiredMove, Vec3(0));
  StartLevel();
  a.ControlEntity(true);
  Stick({0, 1});
  EXPECT_EQ(a.desiredMove, Vec3(0, 0, 1));
  EXPECT_EQ(b.desiredMove, Vec3(0, 0, 1));
  Steps(5);
  EXPECT_NEAR(BodyOf(a).position().z, 0.06f, 1e-3f);
  EXPECT_EQ(BodyOf(b).position(), Vec3(2, 0, 0));
}

TEST_F(ControllableEntityTest, TheLastStickVectorStaysStoredAcrossLosingAndRegainingControl) {
  ControllableEntity& e = Steerable("ball");
  e.moveWithNoRotation = true;
  StartLevel();
  e.ControlEntity(true);
  Stick({1, 0});
  // No step runs between the stick and the loss of control, so the push must not show up
  // afterwards either.
  e.ControlEntity(false);
  BodyOf(e).SetVelocity(Vec3(0));
  Steps(3);
  EXPECT_NEAR(BodyOf(e).position().x, 0, 1e-4f);
  const float x = BodyOf(e).position().x;
  // No new stick is sent here, so the stored vector has to act by itself. Three steps give 0.02 ×
  // (0.2 + 0.4 + 0.6) = 0.024, above the 0.01 asked for.
  e.ControlEntity(true);
  Steps(3);
  EXPECT_GT(BodyOf(e).position().x, x + 0.01f);
}

TEST_F(ControllableEntityTest, AControllableThingObeysTheStickOnlyWhileTheGhostIsInside) {
  // The test never calls ControlEntity: control must come from the possession, whichever of the
  // two components was added first.
  for (bool possessableFirst : {true, false}) {
    SCOPED_TRACE(possessableFirst ? "possessable added first" : "possessable added after");
    Object& o = Ball("ball", Vec3(0));
    Floating(o);
    Possessable* possessable = possessableFirst ? &o.AddComponent<Possessable>() : nullptr;
    ControllableEntity& e = o.AddComponent<ControllableEntity>();
    e.moveWithNoRotation = true;
    if (!possessable) possessable = &o.AddComponent<Possessable>();
    StartLevel();

    possessable->GetPossessed(ghost);
    Stick({0, 1});
    Steps(3);
    EXPECT_GT(BodyOf(e).position().z, 0.01f);

    possessable->UnPossess(nullptr);
    // The ball has no drag and would coast on, so it is stopped to leave the new stick as the one
    // thing that could move it.
    BodyOf(e).SetVelocity(Vec3(0));
    const Vec3 left = BodyOf(e).position();
    Stick({1, 0});
    Steps(5);
    EXPECT_NEAR(glm::distance(BodyOf(e).position(), left), 0, 1e-4f);
    Destroy(o);
    Steps(1);
  }
}

// The marker stands at x = 5 while the ball's x must stay 0: it gives a height, not a place to go
// to.
TEST_F(ControllableEntityTest, KeepAtThisHeightPullsTheBodyTowardsTheMarker) {
  ControllableEntity& e = Steerable("kite");
  Object& marker = Object::Create("Height");
  marker.transform().SetPosition(Vec3(5, 2, 5));
  e.keepAtThisHeight = &marker;
  StartLevel();
  e.ControlEntity(true);
  Steps(1);
  // 0.15 × 2 N·s on 1 kg gives 0.3 m/s upwards after the first step.
  EXPECT_NEAR(BodyOf(e).velocity().y, 0.3f, 1e-3f);
  Steps(20);
  EXPECT_GT(BodyOf(e).position().y, 1.0f);
  EXPECT_NEAR(BodyOf(e).position().x, 0, 1e-4f);
}

TEST_F(ControllableEntityTest, SetMoveSpeedChangesThePush) {
  ControllableEntity& e = Steerable("ball");
  e.moveWithNoRotation = true;
  e.SetMoveSpeed(1);
  StartLevel();
  e.ControlEntity(true);
  Stick({0, 1});
  Steps(1);
  EXPECT_NEAR(BodyOf(e).velocity().z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace wisp::testing
