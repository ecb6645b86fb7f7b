// The creature behaviours of level events: the drag monster's one pull (and the pull that waits
// for SetEnabled), the force fields on real bodies in trigger volumes, the fright face and the
// item eater.
#include "npc/drag_monster_controller.h"
#include "npc/emotion_giver.h"
#include "npc/force_fields.h"
#include "npc/item_eater.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "props/props_fixture.h"

namespace wisp {
namespace {

// Exercises the scripted behaviours of creatures: dragging a victim, pulling bodies inside trigger
// volumes, popping a face's parts and swallowing an item. Each test builds its objects by hand,
// starts the behaviour through its public method or by placing a body in its volume, then steps
// time and reads transforms, velocities and flags. Level events are wired to a shared probe that
// counts them by name, so a test can tell an event that came once from one that came twice.
class CreaturesTest : public testing::PropsFixture {};

struct DragScene {
  DragMonsterController* monster;
  Rigidbody* victim;
  Object* grip;
  Object* landing;
};

// A new controller ignores PullTransform until SetEnabled(true). The ignored call must leave
// alreadySuccess false, because that flag marks the monster's only pull as spent.
TEST_F(CreaturesTest, APullBeforeTheMonsterIsEnabledDoesNothingAndKeepsThePull) {
  Object& victim = Body("Victim", Vec3(0, 0.5f, 0)).gameObject();
  victim.AddComponent<Animator>();
  Object& grip = Object::Create("Grip");
  grip.transform().SetPosition(Vec3(4, 0.5f, 0));
  auto& monster = Object::Create("Monster").AddComponent<DragMonsterController>();
  monster.transformToAttach = &victim;
  monster.targetMovementPoint = &grip;
  WireProbe(monster.OnTargetSuccessfullyPulled, "pulled");
  monster.PullTransform();
  Step(60);
  EXPECT_FALSE(monster.alreadySuccess);
  EXPECT_NEAR(victim.transform().position().x, 0, 1e-4);
  monster.SetEnabled(true);
  monster.PullTransform();
  // The flag is set when the pull starts, not when the victim arrives about half a second later.
  EXPECT_TRUE(monster.alreadySuccess);
  // While kinematic, the victim is moved by the pull alone and not by forces or contacts.
  EXPECT_TRUE(victim.GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(victim.GetComponent<Animator>()->IsTriggerSet("SitKicking"));
  // The two parts make 0.51 s, or 31 frames, so 33 leaves a small margin.
  Step(33);  // 0.06 s + 0.45 s
  EXPECT_EQ(probe->Count("pulled"), 1);
  EXPECT_NEAR(victim.transform().position().x, 4, 1e-3);
  EXPECT_TRUE(victim.GetComponent<Rigidbody>()->isKinematic()) << "without a second point it stays held";
  monster.PullTransform();
  // Longer than a whole pull, so a second one would have raised the count to 2.
  Step(40);
  EXPECT_EQ(probe->Count("pulled"), 1) << "a monster pulls once";
}

TEST_F(CreaturesTest, WithASecondPointTheVictimIsThrownOnAndFallsFreeWhenItLands) {
  Object& victim = Body("Victim", Vec3(0, 0.5f, 0)).gameObject();
  victim.AddComponent<Animator>();
  Object& grip = Object::Create("Grip");
  grip.transform().SetPosition(Vec3(4, 0.5f, 0));
  Object& landing = Object::Create("Landing");
  landing.transform().SetPosition(Vec3(4, 0.5f, 6));
  auto& monster = Object::Create("Monster").AddComponent<DragMonsterController>();
  monster.transformToAttach = &victim;
  monster.targetMovementPoint = &grip;
  monster.secondTargetMovementPoint = &landing;
  monster.SetEnabled(true);
  monster.PullTransform();
  Step(33);
  EXPECT_TRUE(victim.GetComponent<Animator>()->IsTriggerSet("ScaryJump"));
  // The grip and the landing are both at height 0.5, so a height above 1.5 can only come from the
  // arc of the throw.
  Step(18);  // half way through the 0.6 s throw: up in the air
  EXPECT_GT(victim.transform().position().y, 1.5f);
  // The pull and the throw take 0.51 + 0.6 = 1.11 s, about 67 frames; 33 + 18 + 22 = 73 frames
  // have passed here.
  Step(22);
  EXPECT_NEAR(victim.transform().position().z, 6, 1e-2);
  EXPECT_FALSE(victim.GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(CreaturesTest, TheHoleAttractorPushesABodyAtItsCentreStraightDownByOneAStep) {
  BoxCollider& hole = Box("Hole", Vec3(0, 0, 0), Vec3(4), true);
  hole.gameObject().AddComponent<HoleAttractor>();
  Rigidbody& body = Body("Ball", Vec3(0, 0, 0));
  Step(4, 0.02);  // into the volume and staying
  // The earlier steps have already given the body speed, so the push is measured as the change
  // over one step: an impulse of 1 changes the velocity by 1 / mass, for instance 0.5 for a mass
  // of 2.
  const Vec3 before = body.velocity();
  Step(1, 0.02);  // one physics step
  const Vec3 change = body.velocity() - before;
  // The body has no sideways offset from the centre. A direction computed by normalising a zero
  // offset would be NaN, and that fails these checks too.
  EXPECT_NEAR(change.x, 0, 1e-4);
  EXPECT_NEAR(change.z, 0, 1e-4);
  EXPECT_NEAR(change.y, -1.0f / body.mass(), 0.05f);
}

TEST_F(CreaturesTest, TheBodyAttractorPullsOnlyItsOwnBodyTowardsTheCentre) {
  BoxCollider& field = Box("Field", Vec3(0, 0, 0), Vec3(6), true);
  auto& attractor = field.gameObject().AddComponent<BodyAttractor>();
  // Both bodies are inside the field, two units from its centre on opposite sides, so being the
  // reactionBody is the only difference that matters.
  Rigidbody& chosen = Body("Chosen", Vec3(2, 0, 0));
  Rigidbody& other = Body("Other", Vec3(-2, 0, 0));
  attractor.reactionBody = &chosen;
  Step(10);
  EXPECT_LT(chosen.velocity().x, -1);
  EXPECT_NEAR(glm::length(other.velocity()), 0, 1e-4);
}

TEST_F(CreaturesTest, TheFrightFacePopsItsEyesAndHatAndSpringsBack) {
  Object& face = Object::Create("Face");
  Object& eyes = Object::Create("Eyes");
  eyes.transform().SetParent(&face.transform(), false);
  eyes.SetActive(false);
  Object& hat = Object::Create("Hat");
  hat.transform().SetParent(&face.transform(), false);
  auto& giver = face.AddComponent<EmotionGiver>();
  giver.eyes = &eyes;
  giver.hat = &hat;
  giver.SuperScare();
  EXPECT_TRUE(eyes.activeSelf());
  // The pop is at its full offset after 0.4 s and has gone back by frame 49.
  Step(24);
  EXPECT_NEAR(eyes.transform().localPosition().y, 0.1f, 1e-3);
  EXPECT_NEAR(hat.transform().localPosition().x, -0.25f, 1e-3);
  Step(25);
  EXPECT_NEAR(eyes.transform().localPosition().y, 0, 1e-3);
  EXPECT_NEAR(hat.transform().localPosition().x, 0, 1e-3);
  // Despite its name, OpenEyes switches the eyes object off again, the one that SuperScare
  // switched on.
  giver.OpenEyes();
  EXPECT_FALSE(eyes.activeSelf());
}

TEST_F(CreaturesTest, TheEaterSwallowsItsItemIntoItsMouth) {
  Object& mouth = Object::Create("Mouth");
  mouth.transform().SetPosition(Vec3(2, 1, 0));
  Object& cake = Object::Create("Cake");
  auto& eater = Object::Create("Dog").AddComponent<ItemEater>();
  eater.attachTo = &mouth;
  eater.eatingItem = &cake;
  WireProbe(eater.OnItemStartEating, "start");
  WireProbe(eater.OnItemEaten, "eaten");
  // The start event and the new parent come within the call itself; the shrinking and the eaten
  // event follow over the next frames.
  eater.EatItem();
  EXPECT_EQ(probe->Count("start"), 1);
  EXPECT_EQ(cake.transform().parent(), &mouth.transform());
  Step(16);
  EXPECT_EQ(probe->Count("eaten"), 1);
  EXPECT_NEAR(cake.transform().localScale().x, 0, 1e-4);
  // The move into the mouth is given four frames more than the shrinking before it is checked.
  Step(4);
  EXPECT_NEAR(glm::length(cake.transform().localPosition()), 0, 1e-4);
}

}  // namespace
}  // namespace wisp
