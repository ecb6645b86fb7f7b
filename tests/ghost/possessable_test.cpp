/*
 * Checks a possessable thing through its whole cycle: the outline that fades in as the ghost
 * nears, the changed look and glow pulse while possessed, the delayed callback, and the ways of
 * letting go. Possession starts through the ghost, by a tap, or on the thing itself, and ends by
 * UnPossess, a timer or a stick move. Most timed tests look just before and just after a moment
 * falls due, in steps of 0.02 s, so changing a duration means changing these waits too.
 */
#include <gtest/gtest.h>

#include "ghost/joystick_broadcast.h"
#include "ghost/possessable_camera_listener.h"
#include "ghost_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/virtual_camera.h"

namespace wisp::testing {
namespace {

// A floating ghost at the origin and possessable things placed around it.
class PossessableTest : public GhostTest {
 protected:
  void SetUp() override {
    GhostTest::SetUp();
    MakeFloatingGhost();
    // The list is shared by the whole program; a fresh one keeps listeners from earlier tests out
    // of the calls and of the count checked below.
    onJoystickMove() = EventListOf<Vec2>();
  }
  static Outline& OutlineOf(Possessable& p) { return *p.outlineable; }
  // Looks at root objects of the active scene, not at their children, and gives the first match or
  // null.
  Object* FindNamed(const std::string& name) const {
    for (Object* o : SceneManager::Get().activeScene().rootObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
};

struct OutlineCase {
  const char* name;
  Vec3 at;
  bool immune;
  bool enabled;
  float alpha;  // when enabled
};

class OutlineDistanceTest : public PossessableTest, public ::testing::WithParamInterface<OutlineCase> {};

INSTANTIATE_TEST_SUITE_P(
    Distances, OutlineDistanceTest,
    ::testing::Values(OutlineCase{"HalfWay", {1.25f, 0, 0}, false, true, 0.5f},
                      OutlineCase{"HeightDoesNotCount", {0, 3, 1.25f}, false, true, 0.5f},
                      OutlineCase{"Near", {0.5f, 0.4f, 0}, false, true, 0.8f},
                      OutlineCase{"AtTheEdge", {2.5f, 0, 0}, false, false, 0},
                      OutlineCase{"Beyond", {0, 0, 4}, false, false, 0},
                      OutlineCase{"ImmuneNearby", {1, 0, 0}, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(OutlineDistanceTest, TheOutlineFadesInAsTheGhostComesNear) {
  const OutlineCase& c = GetParam();
  Possessable& p = MakePossessable("Ball", c.at);
  p.inmuneToPossesion = c.immune;
  Steps(2);
  Outline& outline = OutlineOf(p);
  EXPECT_EQ(outline.enabled(), c.enabled);
  if (c.enabled) {
    EXPECT_NEAR(outline.outlineColor.a, c.alpha, 1e-4f);
  }
  const Color tint = ghost->possessedObjColor;
  EXPECT_NEAR(outline.outlineColor.r, tint.r, 1e-6f);  // the ghost's colour from the start
}

TEST_F(PossessableTest, AnAuthoredImmuneThingStartsWithItsOutlineOff) {
  Object& o = Object::Create("Locked");
  // Kept inactive while it is put together, so that the immune flag is already set when the
  // components first become active.
  o.SetActive(false);
  o.AddComponent<SphereCollider>();
  Outline& outline = o.AddComponent<Outline>();
  o.AddComponent<Possessable>().inmuneToPossesion = true;
  o.SetActive(true);
  EXPECT_FALSE(outline.enabled());
}

TEST_F(PossessableTest, ThePossessedLookStartsAtOnceAndTheGlowFollowsTheLanding) {
  Possessable& p = MakePossessable("Ball", {1, 0, 0});
  Steps(1);
  p.ForcePossessionFromAnywhere();
  Steps(1);  // the first frame after the possession began
  EXPECT_TRUE(p.alreadyTurnedBlue);
  EXPECT_TRUE(p.blurTween.IsActive());
  Seconds(0.3f);
  Outline& outline = OutlineOf(p);
  EXPECT_NEAR(outline.blurShift, 0.5f, 1e-4f);
  EXPECT_NEAR(outline.dilateShift, 0.5f, 1e-4f);
  EXPECT_NEAR(outline.outlineColor.b, ghost->possessedObjColor.b, 1e-4f);

  Seconds(0.12f);  // landed at 0.4 s: the glow pulse runs
  ASSERT_TRUE(p.stopAuraControl);
  // A marker value: if the distance logic were still running during the pulse, it would overwrite
  // this alpha.
  outline.SetOutlineAlpha(0.3f);
  Seconds(0.24f);
  EXPECT_NEAR(outline.fillColor.a, Possessable::kGlowAlpha, 0.03f);  // the pulse's top
  EXPECT_EQ(outline.outlineColor.a, 0.3f);  // the distance logic waits
  Seconds(0.3f);
  EXPECT_FALSE(p.stopAuraControl);
  EXPECT_NEAR(outline.fillColor.a, 0, 1e-4f);
  EXPECT_NEAR(outline.outlineColor.a, 1, 1e-3f);  // the ghost is inside: full alpha again
}

TEST_F(PossessableTest, APossessOnceThingKeepsItsLookUntilItBecomesImmuneThenGoesDark) {
  Possessable& p = MakePossessable("Ball", {1, 0, 0});
  PossessAndLand(p);
  // Outlasts the glow pulse, so what is left is the lasting possessed look.
  Seconds(0.6f);
  EXPECT_NEAR(OutlineOf(p).blurShift, 0.5f, 1e-4f);
  p.UnPossess(nullptr);
  EXPECT_TRUE(p.inmuneToPossesion);
  Steps(1);
  EXPECT_FALSE(OutlineOf(p).enabled());
  EXPECT_NEAR(OutlineOf(p).blurShift, 0.5f, 1e-4f);
}

TEST_F(PossessableTest, AThingPossessableAgainReturnsToItsNormalLook) {
  Possessable& p = MakePossessable("Ball", {1, 0, 0});
  // With this off, letting go does not make the thing immune, and its blur and dilate shifts go
  // back from 0.5 to 1.
  p.onlyPossessableOnce = false;
  PossessAndLand(p);
  Seconds(0.6f);
  p.UnPossess(nullptr);
  Seconds(0.4f);
  EXPECT_FALSE(p.alreadyTurnedBlue);
  EXPECT_NEAR(OutlineOf(p).blurShift, 1, 1e-4f);
  EXPECT_NEAR(OutlineOf(p).dilateShift, 1, 1e-4f);
  EXPECT_TRUE(OutlineOf(p).enabled());
}

TEST_F(PossessableTest, WithUnpossessOnMoveOnlyAMoveAfterANewPressLetsGo) {
  Possessable& chair = MakePossessable("Chair", {0.8f, 1, 0});
  chair.unpossessOnMove = true;
  Steps(1);
  Down({500, 500});
  // Invoked on the shared list directly, as this test has no joystick of its own.
  onJoystickMove().Invoke({0.5f, 0});  // the stick is held as the possession comes
  Up({500, 500});                      // the tap possesses
  ASSERT_TRUE(chair.isPossessed);
  for (int i = 0; i < 10; ++i) {
    onJoystickMove().Invoke({0.5f, 0});
    Steps(1);
  }
  EXPECT_TRUE(chair.isPossessed);

  Down({300, 300});  // a new press
  Steps(1);
  onJoystickMove().Invoke({0, 0.7f});
  Steps(1);
  EXPECT_FALSE(chair.isPossessed);
  Object* holder = FindNamed("PositionHolder");
  ASSERT_TRUE(holder);
  // The landing spot is one unit from the chair along the move: (0.8, 1, 0) plus +z. The stick's
  // length of 0.7 does not shorten it.
  EXPECT_NEAR(glm::distance(holder->transform().position(), Vec3(0.8f, 1, 1)), 0, 1e-4f);
  Seconds(GhostCharacter::kJumpOutDuration + 0.04f);
  EXPECT_NEAR(glm::distance(ghost->transform().position(), Vec3(0.8f, 1, 1)), 0, 0.02f);
  EXPECT_EQ(onJoystickMove().listenerCount(), 0);  // it stopped listening
}

TEST_F(PossessableTest, AutoUnpossessLetsGoHalfASecondAfterThePossession) {
  Possessable& p = MakePossessable("Spring", {1, 0, 0});
  p.autoUnpossess = true;
  int unpossessed = 0;
  p.onGetUnpossesed.AddListener([&] { ++unpossessed; });
  p.ForcePossessionFromAnywhere();
  // 0.48 s is just short of the half second; the next wait brings it to 0.54 s.
  Seconds(0.48f);
  EXPECT_TRUE(p.isPossessed);
  Seconds(0.06f);
  EXPECT_FALSE(p.isPossessed);
  EXPECT_EQ(unpossessed, 1);
  EXPECT_FALSE(ghost->isPossessing);
}

TEST_F(PossessableTest, AStaleAutoUnpossessTimerDoesNotEndALaterPossession) {
  Possessable& p = MakePossessable("Spring", {1, 0, 0});
  p.autoUnpossess = true;
  // Otherwise the first letting go would leave the thing immune.
  p.onlyPossessableOnce = false;
  p.GetPossessed(ghost);
  Seconds(0.2f);
  p.UnPossess(nullptr);
  Seconds(0.1f);
  p.GetPossessed(ghost);  // 0.3 s after the first
  // That brings the clock to 0.6 s: past the first timer's 0.5 s, but short of the second's 0.8 s.
  Seconds(0.3f);          // the first possession's timer is due now
  EXPECT_TRUE(p.isPossessed);
  Seconds(0.24f);  // 0.54 s into the second possession
  EXPECT_FALSE(p.isPossessed);
}

TEST_F(PossessableTest, TheCallbackWaitsItsDelayThenPlaysTheSoundAndFires) {
  Possessable& p = MakePossessable("Radio", {1, 0, 0});
  p.onGetPossesedCallbackDelay = 0.3f;
  AudioSource& sound = p.gameObject().AddComponent<AudioSource>();
  // Keeps the sound from starting by itself, so that isPlaying tells whether the callback played
  // it.
  sound.playOnAwake = false;
  sound.clip = "pop";
  int fired = 0;
  p.onGetPossesed.AddListener([&] { ++fired; });
  p.ForcePossessionFromAnywhere();
  Seconds(0.26f);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(sound.isPlaying());
  Seconds(0.06f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(sound.isPlaying());
}

TEST_F(PossessableTest, UnpossessingWhatIsNotPossessedDoesNothing) {
  Possessable& p = MakePossessable("Ball", {1, 0, 0});
  int fired = 0;
  p.onGetUnpossesed.AddListener([&] { ++fired; });
  p.UnPossess(nullptr);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(p.inmuneToPossesion);
}

TEST_F(PossessableTest, ADelayedUnpossessionLandsAtItsDestinationAfterFourTenths) {
  Possessable& p = MakePossessable("Ball", {1, 0, 0});
  Object& spot = Object::Create("Spot");
  spot.transform().SetPosition({-2, 0, 2});
  PossessAndLand(p);
  p.DelayedUnposses(&spot);
  // The two waits, to 0.38 s and 0.42 s, bracket the delay; the ghost's jump out starts only after
  // it.
  Seconds(0.38f);
  EXPECT_TRUE(p.isPossessed);
  Seconds(0.04f);
  EXPECT_FALSE(p.isPossessed);
  Seconds(GhostCharacter::kJumpOutDuration + 0.02f);
  EXPECT_NEAR(glm::distance(ghost->transform().position(), Vec3(-2, 0, 2)), 0, 0.02f);
}

TEST_F(PossessableTest, AForcedPossessionWorksFromAnywhere) {
  // About 42 units from the ghost, far outside the 2.5 at which an outline shows.
  Possessable& far = MakePossessable("Far", {30, 0, 30});
  far.ForcePossessionFromAnywhere();
  EXPECT_TRUE(far.isPossessed);
  EXPECT_EQ(ghost->currentPossesedEntity.get(), &far);
}

TEST_F(PossessableTest, TheStickReachesAPossessedThingAsAGroundVector) {
  Possessable& p = MakePossessable("Ball", {1, 0, 0});
  p.GetInput({0.25f, -0.5f});
  EXPECT_EQ(p.desiredMove, Vec3(0.25f, 0, -0.5f));
}

TEST_F(PossessableTest, ADedicatedCameraComesOnAfterTheCallbackAndGoesAtTheUnpossession) {
  Possessable& p = MakePossessable("Car", {1, 0, 0});
  p.onGetPossesedCallbackDelay = 0.2f;
  Object& camObject = Object::Create("Car Cam");
  VirtualCamera& cam = camObject.AddComponent<VirtualCamera>();
  cam.priority = 1;
  camObject.AddComponent<PossessableCameraListener>().possessable = &p;
  // The listener gets a step to start while its object is active; only then is the camera switched
  // off to await the possession.
  Steps(1);
  camObject.SetActive(false);
  // This wait also covers the callback's delay of 0.2 s, which has to pass before the camera comes
  // on.
  PossessAndLand(p);
  EXPECT_TRUE(camObject.activeSelf());
  EXPECT_EQ(cam.priority, PossessableCameraListener::kActivePriority);
  p.UnPossess(nullptr);
  EXPECT_FALSE(camObject.activeSelf());
}

}  // namespace
}  // namespace wisp::testing
