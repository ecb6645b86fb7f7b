/*
 * Checks a person who is lifted and spun when possessed and can walk with the stick only
 * afterwards. The tests raise the Possessable's events directly, without a ghost, or set
 * canBeMoved to skip the spin. SetUp starts the level first, so the controller is already
 * listening to both the events and the stick.
 */
#include "control/npc_possess_controller.h"

#include "control/level_fixture.h"
#include "ghost/possessable.h"
#include "platform/anim/animator.h"
#include "platform/math/rotation.h"

namespace wisp::testing {
namespace {

class NPCPossessControllerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    person = &Object::Create("Person");
    person->AddComponent<CapsuleCollider>();
    body = &person->AddComponent<Rigidbody>();
    // Without gravity, a change of height comes from the lift and not from falling.
    body->SetUseGravity(false);
    anim = &person->AddComponent<Animator>();
    possessable = &person->AddComponent<Possessable>();
    npc = &person->AddComponent<NPCPossessController>();
    StartLevel();
  }
  // Adding 0.5 rounds to the nearest step, so a quotient just under a whole number does not lose
  // one: 0.64 s is 32 steps.
  void Seconds(float s) { Steps(static_cast<int>(s / Time::fixedDeltaTime() + 0.5f)); }

  Object* person = nullptr;
  Rigidbody* body = nullptr;
  Animator* anim = nullptr;
  Possessable* possessable = nullptr;
  NPCPossessController* npc = nullptr;
};

TEST_F(NPCPossessControllerTest, APossessionLiftsAndSpinsThePersonBeforeItCanWalk) {
  possessable->onGetPossesed.Invoke();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(anim->IsTriggerSet("GetPossessed"));
  // The lift peaks at about 1 unit after 30 steps; by 62 steps, 1.24 s, the person is down again
  // and may walk.
  Seconds(0.6f);
  EXPECT_NEAR(person->transform().position().y, 1, 0.05f);
  EXPECT_FALSE(npc->canBeMoved);
  Seconds(0.64f);
  EXPECT_TRUE(npc->canBeMoved);
  EXPECT_NEAR(person->transform().position().y, 0, 1e-4f);
  EXPECT_NEAR(glm::dot(person->transform().forward(), kForward), 1, 1e-4f);  // a full turn
}

TEST_F(NPCPossessControllerTest, AStickHeldDuringTheSpinActsAsSoonAsItEnds) {
  possessable->onGetPossesed.Invoke();
  Stick({0, 1});
  Seconds(1.0f);
  EXPECT_NEAR(person->transform().position().z, 0, 1e-4f);
  // The stick was sent once, during the spin, so the walk has to come from the stored vector.
  Seconds(0.5f);
  EXPECT_GT(person->transform().position().z, 0.5f);
  EXPECT_TRUE(anim->GetBool("IsMoving"));
}

TEST_F(NPCPossessControllerTest, WalkingTurnsTowardsTheStickByAtMostRotationSpeedPerStep) {
  npc->canBeMoved = true;
  Stick({1, 0});
  Steps(1);
  EXPECT_NEAR(SignedAngle(kForward, body->rotation() * kForward, kUp), 10, 1e-3f);
  // Sideways progress shows in the very first step, so the move does not follow the old facing.
  EXPECT_GT(body->position().x, 0);
  Steps(20);
  EXPECT_NEAR(SignedAngle(kForward, body->rotation() * kForward, kUp), 90, 1e-2f);
}

TEST_F(NPCPossessControllerTest, UnpossessionStopsThePersonEvenWithTheStickHeld) {
  npc->canBeMoved = true;
  Stick({0, 1});
  Step(1);
  EXPECT_TRUE(anim->GetBool("IsMoving"));
  possessable->onGetUnpossesed.Invoke();
  // No step has run since the event, so the handler itself must clear both flags.
  EXPECT_FALSE(npc->canBeMoved);
  EXPECT_FALSE(anim->GetBool("IsMoving"));
  const Vec3 at = body->position();
  // The stick is still stored, so these steps show that canBeMoved alone holds the person still.
  Steps(5);
  EXPECT_EQ(body->position(), at);
  EXPECT_FALSE(anim->GetBool("IsMoving"));
  EXPECT_EQ(npc->desiredMove, Vec3(0, 0, 1));  // still stored
}

TEST_F(NPCPossessControllerTest, ShortSticksDoNotWalk) {
  npc->canBeMoved = true;
  Stick({0.1f, 0});
  Steps(3);
  EXPECT_EQ(body->position(), Vec3(0));
  EXPECT_FALSE(anim->GetBool("IsMoving"));
}

}  // namespace
}  // namespace wisp::testing
