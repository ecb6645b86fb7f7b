// Breaking props: which contacts break, what a break does and that it happens once.
#include "platform/audio/audio_source.h"
#include "platform/fx/haptics.h"
#include "props/breaking_behaviour.h"
#include "props/props_fixture.h"

namespace wisp {
namespace {

// Puts a breakable vase on the ground, hits it with a falling body or calls Break() directly, and
// checks what follows. Effects are seen through three channels: events land by name in the probe,
// haptic pulses in a list, and coins are counted in the scene. Contact tests must set the vase's
// lists before stepping, because the ball reaches it within the first steps.
class BreakingTest : public testing::PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    // The player is shared by the whole program and captures this fixture, so TearDown has to
    // clear it before the fixture is gone.
    Haptics::SetPlayer([this](HapticType t) { pulses.push_back(t); });
  }
  void TearDown() override {
    Haptics::SetPlayer(nullptr);
    PropsFixture::TearDown();
  }
  // A vase on the ground: an intact model, three fragments with a sound, and a box collider.
  BreakingBehaviour& Vase() {
    BoxCollider& box = Box("Vase", Vec3(0, 0.5f, 0), Vec3(1));
    Object& vase = box.gameObject();
    // The vase stays inactive until its parts and event are wired, so whatever runs on activation
    // finds them in place.
    vase.SetActive(false);
    Object& intact = Object::Create("Intact");
    intact.transform().SetParent(&vase.transform(), false);
    Object& pieces = Object::Create("Fragments");
    pieces.transform().SetParent(&vase.transform(), false);
    pieces.SetActive(false);
    AudioSource& sound = pieces.AddComponent<AudioSource>();
    sound.clip = "pop";
    for (int i = 0; i < 3; ++i) Object::Create("Piece").transform().SetParent(&pieces.transform(), false);
    BreakingBehaviour& breaking = vase.AddComponent<BreakingBehaviour>();
    breaking.originalObject = &intact;
    breaking.fragmentedObject = &pieces;
    WireProbe(breaking.OnObjectBreak, "broken");
    vase.SetActive(true);
    return breaking;
  }
  // A ball dropped onto the vase from just above it.
  Collider& DropBall(const std::string& name = "Ball") {
    // The vase's box spans y 0 to 1, so the ball's centre starts 0.6 above its top. Falling that
    // far takes at most 0.35 s, about 21 frames, and the 40 frames the tests run leave time for
    // the contact.
    Rigidbody& ball = Body(name, Vec3(0, 1.6f, 0), /*gravity=*/true);
    return *ball.GetComponent<Collider>();
  }
  std::vector<HapticType> pulses;
};

TEST_F(BreakingTest, AListedContactBreaksItWithSoundCoinsEventAndPulse) {
  BreakingBehaviour& vase = Vase();
  ASSERT_TRUE(vase.aSource);
  EXPECT_FALSE(vase.aSource->playOnAwake);  // plays only at the break
  Collider& ball = DropBall();
  vase.objectsToReactWith = {&ball};
  Step(40);
  EXPECT_TRUE(vase.isBroken);
  EXPECT_FALSE(vase.originalObject->activeSelf());
  EXPECT_TRUE(vase.fragmentedObject->activeSelf());
  EXPECT_EQ(probe->Count("broken"), 1);
  EXPECT_GE(Coins().size(), 2u);
  EXPECT_LE(Coins().size(), 4u);
  EXPECT_EQ(pulses, (std::vector<HapticType>{HapticType::MediumImpact}));
}

TEST_F(BreakingTest, AnyOtherContactLeavesItIntactHoweverHard) {
  BreakingBehaviour& vase = Vase();
  Collider& listed = DropBall("Listed");
  // The listed ball is moved 20 units away, so the one body that hits the vase is the unlisted
  // rock. At 30 units a second it covers the 2 units down to the vase in about 4 frames.
  listed.transform().SetPosition(Vec3(20, 0, 0));
  vase.objectsToReactWith = {&listed};
  Rigidbody& rock = Body("Rock", Vec3(0, 3, 0), true);
  rock.SetVelocity(Vec3(0, -30, 0));
  Step(40);
  EXPECT_FALSE(vase.isBroken);
  EXPECT_TRUE(vase.originalObject->activeSelf());
  EXPECT_TRUE(Coins().empty());
}

TEST_F(BreakingTest, AReactionRecordRunsItsListEvenWhenTheListedRuleBrokeFirst) {
  BreakingBehaviour& vase = Vase();
  Collider& ball = DropBall();
  vase.objectsToReactWith = {&ball};
  Reaction record;
  record.collider = &ball;
  vase.reactionList.push_back(std::move(record));
  // The record was moved into the list, so the probe is wired to the stored element and not to the
  // emptied local.
  WireProbe(vase.reactionList[0].OnCollide, "record");
  Step(40);
  // One contact satisfies both rules. Comparing the full list fixes the order, break first and
  // record second, and shows that neither ran twice.
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"broken", "record"}));
}

TEST_F(BreakingTest, ARecordAloneBreaksAndRunsOnlyOnTheFirstContact) {
  BreakingBehaviour& vase = Vase();
  Collider& ball = DropBall();
  // objectsToReactWith is left empty here, so the break can come from this record alone.
  Reaction record;
  record.collider = &ball;
  vase.reactionList.push_back(std::move(record));
  WireProbe(vase.reactionList[0].OnCollide, "record");
  Step(40);
  ball.transform().SetPosition(Vec3(0, 1.6f, 0));  // bounce it again
  Step(40);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"broken", "record"}));
}

TEST_F(BreakingTest, ASecondBreakDoesNothing) {
  BreakingBehaviour& vase = Vase();
  vase.Break();
  // A break may yield anywhere from 2 to 4 coins, so the second call is compared with the count
  // left by the first.
  const size_t coins = Coins().size();
  vase.Break();
  EXPECT_EQ(Coins().size(), coins);
  EXPECT_EQ(probe->Count("broken"), 1);
  EXPECT_EQ(pulses.size(), 1u);
}

TEST_F(BreakingTest, OptionsKeepTheCoinsAndShrinkTheFragments) {
  BreakingBehaviour& vase = Vase();
  vase.dontSpawnCoins = true;
  vase.destroyFragments = true;
  vase.Break();
  EXPECT_TRUE(Coins().empty());
  Transform& piece = vase.fragmentedObject->transform().GetChild(0);
  Step(14);  // the 0.25 s delay
  EXPECT_FLOAT_EQ(piece.localScale().x, 1);
  // 60 frames, or 1 s, after the start the pieces are partway through shrinking. At 110 frames,
  // about 1.8 s, they have reached zero and are switched off.
  Step(46);
  EXPECT_GT(piece.localScale().x, 0);
  EXPECT_LT(piece.localScale().x, 1);
  EXPECT_TRUE(piece.gameObject().activeSelf());
  Step(50);
  EXPECT_FLOAT_EQ(piece.localScale().x, 0);
  EXPECT_FALSE(piece.gameObject().activeSelf());
}

TEST_F(BreakingTest, BreakingReleasesTheGhostFromWhateverItPossessesUnlessTold) {
  for (bool dontUnpossess : {false, true}) {
    GhostCharacter& ghost = Ghost();
    // The chair stands apart from the vase and has no link to it: the break releases the ghost
    // from any object, not just from the one that broke.
    Possessable& chair = Thing("Chair", Vec3(5, 0, 5));
    Possess(ghost, chair);
    ASSERT_TRUE(chair.isPossessed);
    BreakingBehaviour& vase = Vase();
    vase.dontUnpossess = dontUnpossess;
    vase.Break();
    EXPECT_EQ(chair.isPossessed, dontUnpossess);
    EXPECT_EQ(ghost.isPossessing, dontUnpossess);
    // Both passes share one scene, so the first must clear its ghost, chair and vase, with a frame
    // to finish, before the second makes its own.
    for (Object* o : {&ghost.gameObject(), &chair.gameObject(), &vase.gameObject()}) Destroy(*o);
    Step();
  }
}

}  // namespace
}  // namespace wisp
