/*
 * Drives a ghost through real frames to check how it finds a target, takes it over, leaves it
 * again, is absorbed by an enemy and changes skin. Tests place objects around the ghost, advance
 * the world with the step helpers and then read the ghost's own fields, so the order of placing,
 * stepping and checking matters. The search result is refreshed by frames, while a direct
 * possession request changes state within the call and leaves only the jump itself to time. Search
 * and tap tests use a floating ghost; the others use one on a floor.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ghost/global_possession_enabler.h"
#include "ghost/possessable_camera_listener.h"
#include "ghost_fixture.h"
#include "platform/input/joystick.h"
#include "platform/math/rotation.h"

namespace wisp::testing {
namespace {

// ---- the search --------------------------------------------------------------------------------

// A floating ghost at the origin: its search sphere of radius 1 is centred at (0, 0.5, 0).
class SearchTest : public GhostTest {
 protected:
  void SetUp() override {
    GhostTest::SetUp();
    MakeFloatingGhost();
  }
  // Compares addresses in the list left by the latest frame, so step at least once after placing
  // or moving something before asking.
  bool Collected(const Possessable& p) const {
    return std::any_of(ghost->possessableList.begin(), ghost->possessableList.end(),
                       [&](const Ref<Possessable>& e) { return e.get() == &p; });
  }
  // Dereferences the ghost and its line controller unchecked, so it can be used only once SetUp
  // has made the ghost.
  DottedBeam& Beam() const { return *ghost->lineController->laser; }
};

// Low tells the two measures apart: it is within 1 of the ghost, but even with its own radius of
// 0.1 taken off it is 1.14 from the sphere's centre. Above and Side are both in the sphere, and
// Side wins with 0.8 against 1.4.
TEST_F(SearchTest, ReachIsMeasuredFromHalfAboveButTheChoiceByDistanceFromTheGhost) {
  Possessable& above = MakePossessable("Above", {0, 1.4f, 0});     // 0.9 from the centre, 1.4 from the ghost
  Possessable& side = MakePossessable("Side", {0.8f, 0, 0});       // 0.94 from the centre, 0.8 from the ghost
  Possessable& low = MakePossessable("Low", {0.95f, -0.3f, 0});    // 1.24 from the centre, 0.99 from the ghost
  Steps(1);
  EXPECT_TRUE(Collected(above));
  EXPECT_TRUE(Collected(side));
  EXPECT_FALSE(Collected(low));
  EXPECT_EQ(ghost->closestTargetToPossess.get(), &side);

  Destroy(side.gameObject());
  // Destruction takes effect at the end of a frame, so the first step may still see Side; the
  // second searches without it.
  Steps(2);
  EXPECT_EQ(ghost->closestTargetToPossess.get(), &above);
}

TEST_F(SearchTest, AtEqualDistanceTheFirstCollectedWins) {
  // Both balls are sqrt(0.64 + 0.25) = 0.94 from the ghost. The slightest drift would make one of
  // them nearer and there would be no tie left to test.
  ghost->GetBody()->SetIsKinematic(true);  // the ghost stays exactly at the origin
  Possessable& a = MakePossessable("A", {0.8f, 0.5f, 0});
  Possessable& b = MakePossessable("B", {-0.8f, 0.5f, 0});
  Steps(1);
  ASSERT_EQ(ghost->possessableList.size(), 2u);
  Possessable* first = ghost->possessableList.front().get();
  // Which ball is collected first is left open; the test only demands that the choice and the beam
  // agree with the front of the list.
  EXPECT_TRUE(first == &a || first == &b);
  EXPECT_EQ(ghost->closestTargetToPossess.get(), first);
  EXPECT_EQ(Beam().endObject.get(), &first->gameObject());
  // The tap's frame collects afresh; its own first entry is the one possessed.
  TapScreen();
  ASSERT_EQ(ghost->possessableList.size(), 2u);
  EXPECT_EQ(ghost->currentPossesedEntity.get(), ghost->possessableList.front().get());
}

// The ball is 0.5 from the centre, well within reach, so immunity is the only thing that can keep
// it out. Lifting the immunity brings it back with the next frame.
TEST_F(SearchTest, ImmuneThingsAreNotCollected) {
  Possessable& immune = MakePossessable("Immune", {0.5f, 0.5f, 0});
  immune.SetInmunneToPossesion();
  Steps(1);
  EXPECT_FALSE(ghost->closestTargetToPossess);
  immune.SetPossesionVulnerable();
  Steps(1);
  EXPECT_EQ(ghost->closestTargetToPossess.get(), &immune);
}

TEST_F(SearchTest, TheBeamPointsAtTheTargetAndGoesWhenThereIsNone) {
  Possessable& p = MakePossessable("Ball", {0.7f, 0.5f, 0});
  Steps(1);
  ConnectionController& line = *ghost->lineController;
  EXPECT_TRUE(line.isEnabled);
  EXPECT_TRUE(line.gameObject().activeSelf());
  EXPECT_TRUE(Beam().isActive());
  EXPECT_EQ(Beam().endObject.get(), &p.gameObject());
  // Moves the target out of reach without destroying it, so the beam has to go because the search
  // came back empty and not because its end object vanished.
  p.transform().SetPosition({5, 0.5f, 0});
  Steps(1);
  EXPECT_FALSE(line.isEnabled);
  EXPECT_FALSE(line.gameObject().activeSelf());
  EXPECT_FALSE(Beam().isActive());
}

TEST_F(SearchTest, DisabledPossessionHidesTheBeamAndIgnoresTaps) {
  Possessable& p = MakePossessable("Ball", {0.7f, 0.5f, 0});
  Steps(1);
  GlobalPossessionEnabler& enabler = Object::Create("Enabler").AddComponent<GlobalPossessionEnabler>();
  enabler.PossessionEnabled(false);
  EXPECT_TRUE(ghost->possessionDisabled);
  // The ball has been found already and has not moved, so a target remembered from the earlier
  // frame must be dropped as well as the tap refused.
  TapScreen();
  EXPECT_FALSE(ghost->lineController->isEnabled);
  EXPECT_FALSE(ghost->closestTargetToPossess);
  EXPECT_FALSE(p.isPossessed);
  enabler.PossessionEnabled(true);
  // No separate step is needed after enabling: the tap runs frames of its own, in which the search
  // finds the ball again.
  TapScreen();
  EXPECT_TRUE(p.isPossessed);
}

// ---- the tap ---------------------------------------------------------------------------------

struct TapCase {
  const char* name;
  // Passed to Input::SetMouseStandsInForTouch before any pointer event is fed.
  bool mouseStandsIn;
  // Feeds mouse button 0 in place of a touch. Only together with mouseStandsIn is a possession
  // expected from it.
  bool useMouse;
  bool possesses;
};

// Takes the floating ghost from SearchTest and adds the parameter, so every pointer case starts
// from the same scene.
class TapTest : public SearchTest, public ::testing::WithParamInterface<TapCase> {};

INSTANTIATE_TEST_SUITE_P(Pointers, TapTest,
                         ::testing::Values(TapCase{"TouchEnds", false, false, true},
                                           TapCase{"MouseUpStandingInForTouch", true, false, true},
                                           TapCase{"MouseUpStandingIn", true, true, true},
                                           TapCase{"MouseUpOnItsOwn", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TapTest, TheEndOfATouchAnywherePossessesTheTarget) {
  const TapCase& c = GetParam();
  Input::SetMouseStandsInForTouch(c.mouseStandsIn);
  Possessable& p = MakePossessable("Ball", {0.7f, 0.5f, 0});
  Steps(1);
  if (c.useMouse) {
    // Press and release each get a frame, so the release is seen as the end of a press that was
    // already under way.
    InputFeed::MouseDown(0, 100, 100);
    Step();
    InputFeed::MouseUp(0, 100, 100);
    Step();
  } else {
    TapScreen({100, 100});
  }
  EXPECT_EQ(p.isPossessed, c.possesses);
  // Ghost and target each keep their own flag; both must change together, or both stay as they
  // were.
  EXPECT_EQ(ghost->isPossessing, c.possesses);
}

TEST_F(SearchTest, EndingTheJoystickTouchNextToATargetPossessesIt) {
  Object& canvas = MakeCanvas();
  Object& stickObject = MakeRect(canvas, "Joystick", {0, 0, 1080, 1920});
  Joystick& stick = stickObject.AddComponent<Joystick>();
  // Passes the stick's output to the ghost's movement, so the same touch that steers is the one
  // whose end possesses.
  stick.onMove.AddListener([this](Vec2 v) { ghost->movement->GetInput(v); });
  Possessable& p = MakePossessable("Ball", {3, 0.5f, 0});
  ghost->movement->characterSpeed = 0.3f;
  Down({500, 500});
  Drag({600, 500});  // walk right, towards the ball
  // Stops at the first frame with a target. The ball at x = 3 with radius 0.1 comes into reach
  // when the ghost is near x = 1.9; the cap of 200 ends the loop if it never gets there, and the
  // assertion below then fails.
  for (int i = 0; i < 200 && !ghost->closestTargetToPossess; ++i) Steps(1);
  ASSERT_EQ(ghost->closestTargetToPossess.get(), &p);
  // The finger is still down here: having a target while touching is not enough, only the lift
  // possesses.
  EXPECT_FALSE(p.isPossessed);
  Up({600, 500});
  EXPECT_TRUE(p.isPossessed);
}

TEST_F(SearchTest, ATapWhileBeingAbsorbedDoesNothing) {
  Possessable& p = MakePossessable("Ball", {0.7f, 0.5f, 0});
  // Set directly and not through StartGettingAbsorbed, which also sets possessionDisabled, so this
  // flag alone has to stop the tap.
  ghost->isBeingAbsorbed = true;
  Steps(1);
  TapScreen();
  EXPECT_FALSE(p.isPossessed);
}

// ---- jumping in and out ------------------------------------------------------------------------

class PossessionTest : public GhostTest {
 protected:
  void SetUp() override {
    GhostTest::SetUp();
    Floor();
    MakeGhost();
    Steps(2);
  }
  Transform& Body() const { return ghost->transform(); }
};

TEST_F(PossessionTest, CreationDressesTheGhostInTheCurrentSkin) {
  ASSERT_TRUE(ghost->skinController);
  EXPECT_EQ(SkinObject().transform().parent(), &Body());
  EXPECT_EQ(ghost->animator.get(), SkinObject().GetComponent<Animator>());
  EXPECT_EQ(ghost->movement->anim.get(), ghost->animator.get());
  // The height at creation, on the floor at 0. A jump out without a destination comes back down to
  // it.
  EXPECT_EQ(ghost->standardHeight, 0);
  EXPECT_EQ(ghost->selfCollider.get(), ghost->GetComponent<CapsuleCollider>());
  EXPECT_EQ(ghost->GetBody(), ghost->GetComponent<Rigidbody>());
}

TEST_F(PossessionTest, TheJumpInTakesTheGhostIntoTheTargetAndHidesIt) {
  Possessable& p = MakePossessable("Ball", {0.8f, 1, 0});
  // Names the target directly, without search or tap. All the checks before the first wait hold as
  // soon as the call returns; only the movement towards the target takes time.
  ghost->PossessSpecificElement(&p);
  EXPECT_TRUE(ghost->isPossessing);
  EXPECT_EQ(ghost->currentPossesedEntity.get(), &p);
  EXPECT_TRUE(p.isPossessed);
  EXPECT_EQ(Body().parent(), &p.transform());
  EXPECT_FALSE(SkinObject().activeSelf());
  EXPECT_FALSE(ghost->GetCollider()->enabled());
  EXPECT_TRUE(ghost->GetBody()->isKinematic());
  EXPECT_EQ(ghost->GetBody()->collisionDetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
  EXPECT_FALSE(ghost->movement->canMove);

  // Brackets the landing: the first check is 0.06 before the end of the jump, when the ghost is
  // still off the target's origin, and the second is 0.08 later, 0.02 past the end.
  Seconds(GhostCharacter::kJumpInDuration - 0.06f);
  EXPECT_GT(glm::length(Body().localPosition()), 0.01f);
  EXPECT_FALSE(p.stopAuraControl);
  Seconds(0.08f);
  EXPECT_NEAR(glm::length(Body().localPosition()), 0, 1e-4f);
  EXPECT_TRUE(p.stopAuraControl);  // the landing starts the glow
  EXPECT_TRUE(ghost->isPossessing);
}

TEST_F(PossessionTest, APossessedBodyCarriesTheGhostAlong) {
  Possessable& ball = MakePossessable("Ball", {0.8f, 0.3f, 0}, 0.3f);
  Rigidbody& body = ball.gameObject().AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  PossessAndLand(ball);
  // At 2 units a second for half a second, with gravity off, the ball should be at z = 1. The
  // ghost follows as its child, although its own body is kinematic.
  body.SetVelocity({0, 0, 2});
  Seconds(0.5f);
  EXPECT_NEAR(ball.transform().position().z, 1, 0.05f);
  EXPECT_NEAR(glm::distance(Body().position(), ball.transform().position()), 0, 1e-3f);
  // Read before leaving, while the ghost still shares the ball's position. Had it stayed attached,
  // the extra 0.04 seconds alone would carry it 0.08 further, four times the tolerance below.
  const float leftAt = Body().position().z;
  ball.UnPossess(nullptr);  // it lands where it left the ball, which rolls on
  Seconds(GhostCharacter::kJumpOutDuration + 0.04f);
  EXPECT_NEAR(Body().position().z, leftAt, 0.02f);
  EXPECT_FALSE(ghost->GetBody()->isKinematic());
}

TEST_F(PossessionTest, AThingThatKeepsTheGhostModelShowsIt) {
  Possessable& p = MakePossessable("Glass", {0.8f, 1, 0});
  // Must be set before the possession, as the model is shown or hidden within that call.
  p.keepGhostModelActive = true;
  ghost->PossessSpecificElement(&p);
  EXPECT_TRUE(SkinObject().activeSelf());
}

// Covers both ways in, the direct request and the forced one: neither may replace the current
// target or mark the second as possessed.
TEST_F(PossessionTest, RequestsDuringAPossessionAreIgnored) {
  Possessable& first = MakePossessable("First", {0.8f, 1, 0});
  Possessable& second = MakePossessable("Second", {-0.8f, 1, 0});
  ghost->PossessSpecificElement(&first);
  ghost->PossessSpecificElement(&second);
  second.ForcePossessionFromAnywhere();
  EXPECT_EQ(ghost->currentPossesedEntity.get(), &first);
  EXPECT_FALSE(second.isPossessed);
}

TEST_F(PossessionTest, AnInactiveGhostIsWokenByAForcedPossession) {
  // Placed 5 away, far beyond the search, so only the forced request can bring the ghost here.
  Possessable& p = MakePossessable("Ball", {5, 1, 0});
  ghost->gameObject().SetActive(false);
  p.ForcePossessionFromAnywhere();
  EXPECT_TRUE(ghost->gameObject().activeSelf());
  EXPECT_TRUE(p.isPossessed);
}

TEST_F(PossessionTest, AJumpOutWithoutDestinationLandsAtTheStartingHeightFacingForward) {
  // Turned away from forward first, so the identity rotation expected after the jump out is a real
  // change.
  Body().SetRotation(EulerToQuat({0, 45, 0}));
  Possessable& shelf = MakePossessable("Shelf", {0.8f, 2, 0.5f});
  PossessAndLand(shelf);
  shelf.UnPossess(nullptr);
  EXPECT_FALSE(ghost->isPossessing);
  EXPECT_TRUE(ghost->isPossessionOnCD);
  EXPECT_FALSE(ghost->currentPossesedEntity);
  EXPECT_EQ(Body().parent(), nullptr);
  EXPECT_TRUE(ghost->movement->canMove);
  EXPECT_TRUE(SkinObject().activeSelf());
  EXPECT_FALSE(ghost->GetBody()->isKinematic());
  EXPECT_EQ(ghost->GetBody()->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
  EXPECT_NEAR(Angle(Body().rotation(), Quat(1, 0, 0, 0)), 0, 1e-3f);
  // The ghost leaves at scale zero with its collider off. The collider returns on landing, and the
  // scale is back at 1 within the next 0.1 seconds.
  EXPECT_EQ(Body().localScale(), Vec3(0));
  EXPECT_FALSE(ghost->GetCollider()->enabled());

  Seconds(GhostCharacter::kJumpOutDuration + 0.02f);
  EXPECT_TRUE(ghost->GetCollider()->enabled());
  const Vec3 at = Body().position();
  EXPECT_NEAR(at.x, 0.8f, 0.02f);
  EXPECT_NEAR(at.y, 0, 0.03f);  // the ghost's height when it was created, not the shelf's
  EXPECT_NEAR(at.z, 0.5f, 0.02f);
  Seconds(0.1f);
  EXPECT_NEAR(Body().localScale().x, 1, 1e-3f);
}

TEST_F(PossessionTest, AJumpOutWithADestinationLandsThereTurnedLikeIt) {
  Possessable& p = MakePossessable("Ball", {0.8f, 1, 0});
  Object& spot = Object::Create("Spot");
  spot.transform().SetPositionAndRotation({3, 0, 1}, EulerToQuat({0, 90, 0}));
  PossessAndLand(p);
  p.UnPossess(&spot);
  // The rotation is taken over at once, while the position is reached only at the end of the jump.
  EXPECT_NEAR(Angle(Body().rotation(), spot.transform().rotation()), 0, 1e-3f);
  Seconds(GhostCharacter::kJumpOutDuration + 0.02f);
  EXPECT_NEAR(glm::distance(Body().position(), Vec3(3, 0, 1)), 0, 0.03f);
}

// A real jump out would start the cool-down and set the scale to zero, so those two values show
// that both calls left the ghost alone.
TEST_F(PossessionTest, AJumpOutWhileNotPossessingDoesNothing) {
  ghost->DoUnPossesionBehaviour(nullptr);
  ghost->UnpossesCurrentObject();
  EXPECT_FALSE(ghost->isPossessionOnCD);
  EXPECT_EQ(Body().localScale(), Vec3(1));
}

TEST_F(PossessionTest, TheCooldownHidesTheBeamAndRefusesTapsForThreeQuartersOfASecond) {
  Possessable& first = MakePossessable("First", {0.8f, 1, 0});
  // Needed because the last tap possesses the same ball a second time.
  first.onlyPossessableOnce = false;
  PossessAndLand(first);
  first.UnPossess(nullptr);
  Seconds(0.4f);  // landed next to it again
  // A stray jump out must not restart the cool-down. Restarted here, at 0.4, it would run to 1.15
  // and still be on at the final check.
  ghost->UnpossesCurrentObject();
  TapScreen();
  EXPECT_TRUE(ghost->isPossessionOnCD);
  EXPECT_FALSE(first.isPossessed);
  EXPECT_FALSE(ghost->lineController->isEnabled);
  EXPECT_FALSE(ghost->closestTargetToPossess);
  first.ForcePossessionFromAnywhere();  // forced possession waits for the cool-down too
  EXPECT_FALSE(first.isPossessed);
  // 0.4 and 0.28 make 0.68, and the tap's own frames add a little, still short of 0.75; the
  // further 0.06 goes past it. Changing a wait or the number of frames in a tap shifts this
  // bracket.
  Seconds(0.28f);
  EXPECT_TRUE(ghost->isPossessionOnCD);
  Seconds(0.06f);
  EXPECT_FALSE(ghost->isPossessionOnCD);
  EXPECT_EQ(ghost->closestTargetToPossess.get(), &first);
  TapScreen();
  EXPECT_TRUE(first.isPossessed);
}

struct ContactCase {
  const char* name;
  bool immune;
  // Switches off search and taps only: a bump is expected to possess all the same, as the second
  // case shows.
  bool possessionDisabled;
  bool possesses;
};

class ContactTest : public PossessionTest, public ::testing::WithParamInterface<ContactCase> {};

INSTANTIATE_TEST_SUITE_P(Bumps, ContactTest,
                         ::testing::Values(ContactCase{"Possessable", false, false, true},
                                           ContactCase{"PossessableWhileTheSearchIsOff", false, true, true},
                                           ContactCase{"Immune", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ContactTest, BumpingIntoAThingPossessesItUnlessItIsImmune) {
  const ContactCase& c = GetParam();
  // A crate whose possessable marker sits on its parent, walked into from 1.5 away.
  Object& crate = Object::Create("Crate");
  crate.transform().SetPosition({0, 0, 1.5f});
  Possessable& p = crate.AddComponent<Possessable>();
  p.inmuneToPossesion = c.immune;
  Object& side = Object::Create("Side");
  side.transform().SetParent(&crate.transform(), false);
  side.transform().SetLocalPosition({0, 0.5f, 0});
  // The box is 0.5 deep around z = 1.5, so its near face stands at 1.25, and it reaches from the
  // floor to a height of 1.
  side.AddComponent<BoxCollider>().SetSize({2, 1, 0.5f});
  ghost->possessionDisabled = c.possessionDisabled;
  ghost->possessionRadius = 0.01f;  // no search: only the bump counts
  ghost->movement->characterSpeed = 0.3f;
  // Input is given anew before each step to keep the ghost walking. The immune case uses up all
  // 150 steps.
  for (int i = 0; i < 150 && !p.isPossessed; ++i) {
    ghost->movement->GetInput({0, 1});
    Steps(1);
  }
  EXPECT_EQ(p.isPossessed, c.possesses);
  if (!c.possesses) {
    // Without this check the immune case would also pass if the ghost had never moved.
    EXPECT_GT(Body().position().z, 0.6f);  // it did reach the crate
  }
}

// ---- absorption --------------------------------------------------------------------------------

TEST_F(PossessionTest, ACaughtGhostTurnsAwayFromTheEnemyLooksScaredAndLeavesNoPrints) {
  Object& enemy = Object::Create("Enemy");
  enemy.transform().SetPosition({2, 0, 0});
  ghost->isBeingAbsorbed = true;
  ghost->StartGettingAbsorbed(&enemy);
  EXPECT_TRUE(ghost->possessionDisabled);
  EXPECT_FALSE(ghost->movement->canMove);
  EXPECT_TRUE(SkinAnimator().GetBool("SpeedRun"));
  EXPECT_TRUE(ghost->skinController->scaredFace->activeSelf());
  EXPECT_FALSE(ghost->skinController->normalFace->activeSelf());
  FootprintMaker& prints = *SkinObject().GetComponent<FootprintMaker>();
  EXPECT_FALSE(prints.canMakePrints);
  Seconds(0.2f);
  // The enemy stands at +x, so facing away from it means looking along -x; the turn has 0.2
  // seconds to finish.
  EXPECT_NEAR(glm::distance(Body().forward(), Vec3(-1, 0, 0)), 0, 1e-3f);
}

TEST_F(PossessionTest, AWonEscapeGivesControlBackAfterHalfASecond) {
  Object& enemy = Object::Create("Enemy");
  ghost->isBeingAbsorbed = true;
  ghost->StartGettingAbsorbed(&enemy);
  // Turned on by hand so that finding it off after the escape proves it was reset.
  SkinAnimator().SetBool("IsRunning", true);
  Steps(5);
  ghost->StopGettingAbsorbed();
  EXPECT_FALSE(ghost->isBeingAbsorbed);
  EXPECT_FALSE(ghost->skinController->scaredFace->activeSelf());
  EXPECT_TRUE(ghost->skinController->normalFace->activeSelf());
  EXPECT_FALSE(SkinAnimator().GetBool("IsRunning"));
  EXPECT_FALSE(SkinAnimator().GetBool("SpeedRun"));
  EXPECT_TRUE(SkinObject().GetComponent<FootprintMaker>()->canMakePrints);
  // 0.46 is just short of the half second and 0.06 more makes 0.52. Face, animation and prints
  // recover at once; movement and possession wait.
  Seconds(0.46f);
  EXPECT_FALSE(ghost->movement->canMove);
  EXPECT_TRUE(ghost->possessionDisabled);
  Seconds(0.06f);
  EXPECT_TRUE(ghost->movement->canMove);
  EXPECT_FALSE(ghost->possessionDisabled);
}

TEST_F(PossessionTest, ALostEscapeShrinksTheGhostIntoTheMouth) {
  Object& mouth = Object::Create("Mouth");
  mouth.transform().SetPosition({1, 1, 1});
  ghost->GetAbsorbed(&mouth);
  EXPECT_EQ(Body().parent(), &mouth.transform());
  Seconds(0.32f);
  EXPECT_NEAR(glm::length(Body().localScale()), 0, 1e-4f);
  // Measured relative to the mouth, the new parent, so zero means the ghost has arrived there.
  EXPECT_NEAR(glm::length(Body().localPosition()), 0, 1e-4f);
}

// ---- skins -------------------------------------------------------------------------------------

TEST_F(PossessionTest, ANewSkinTakesOverTheAnimatorSoTheNextHopJumpsWithIt) {
  auto other = MakePrefab("Test/OtherSkin", kTestSkin);
  // The old skin gives up its current mark before the new one is added with it, so ReplaceSkin has
  // a single choice between the two.
  catalogue->skinsList[0].isCurrent = false;
  catalogue->skinsList.push_back(Skin("pumpkin", other.get(), true));
  catalogue->accessoryList[1].isCurrent = true;
  // Kept only to compare addresses; it is not dereferenced after the swap.
  Object* oldSkin = &SkinObject();
  ghost->ReplaceSkin();
  ASSERT_TRUE(ghost->skinController);
  EXPECT_NE(&SkinObject(), oldSkin);
  EXPECT_TRUE(SkinObject().transform().Find("Bow")->gameObject().activeSelf());  // the current accessory
  Animator* fresh = SkinObject().GetComponent<Animator>();
  EXPECT_EQ(ghost->animator.get(), fresh);
  EXPECT_EQ(ghost->movement->anim.get(), fresh);
  // Lets the frame end so that a replaced skin waiting for destruction is no longer counted among
  // the children.
  Steps(1);
  EXPECT_EQ(Body().childCount(), 3);  // beam, sensor and the one skin

  // A crate 0.6 high with its near face at z = 0.4, right in front of the ghost. The jump trigger
  // must arrive at the new animator, which fails if anything still holds the old one.
  Crate("Crate", {0, 0.3f, 0.7f}, Vec3(0.6f));
  Steps(1);
  EXPECT_TRUE(fresh->IsTriggerSet("Jump"));
}

TEST_F(PossessionTest, PreviewAccessoriesGoThroughTheSkin) {
  // The accessory is asked for by its id, tophat, while the object it switches on is called Hat.
  // Disabling takes no id and must turn off whatever is being previewed.
  ghost->ActivatePreviewAccessory("tophat");
  EXPECT_TRUE(SkinObject().transform().Find("Hat")->gameObject().activeSelf());
  ghost->DisablePreviewAccessory();
  EXPECT_FALSE(SkinObject().transform().Find("Hat")->gameObject().activeSelf());
}

}  // namespace
}  // namespace wisp::testing
