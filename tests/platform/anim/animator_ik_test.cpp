/*
 * Checks when the animator runs its IK pass, how long the goals set there last, and how the head
 * follows the look-at target. IKSteerer sets goals from inside the pass and logs its callbacks to
 * a list the fixture owns, shared through a global pointer. Tests turn ikPass, the animator or
 * steering on and off, step frames, and read the order, the stored goals or the head's direction.
 */
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/object.h"
#include "platform/time/player_loop.h"
#include "support/headless.h"

namespace wisp {
namespace {

// Set by SetUp to the running test's list; the steerer's callbacks write to it on each frame, so
// it must be valid before the first Step.
std::vector<std::string>* g_order = nullptr;

// Notes the moments of the frame and steers the head and the right hand in the IK pass.
class IKSteerer : public Component {
 public:
  bool steer = true;
  Vec3 lookTarget{0, 1.5f, 5};
  Vec3 handTarget{0.5f, 1, 0.5f};
  int passes = 0;
  // Starts at -1, which is no layer, so a test can tell that a pass really delivered layer 0.
  int lastLayer = -1;
  void Update() override { g_order->push_back("Update"); }
  void LateUpdate() override { g_order->push_back("LateUpdate"); }
  void OnAnimatorIK(int layer) override {
    g_order->push_back("OnAnimatorIK");
    ++passes;
    lastLayer = layer;
    // Returning here still counts the pass but sets no goals, which is how tests release the head
    // and hand.
    if (!steer) return;
    Animator* a = GetComponent<Animator>();
    a->SetLookAtWeight(1);
    a->SetLookAtPosition(lookTarget);
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->SetIKPosition(AvatarIKGoal::RightHand, handTarget);
  }
};

class AnimatorIKTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_order = &order;
  }
  void TearDown() override {
    // The hooks capture the fixture, so they must be gone before it is destroyed; otherwise a
    // later frame would call into a dead object.
    for (int id : hooks) PlayerLoop::RemoveHook(id);
    HeadlessTest::TearDown();
  }
  std::vector<std::string> order;
  std::vector<int> hooks;
};

TEST_F(AnimatorIKTest, IKPassRunsInTheAnimatorsPhaseAfterLateUpdateAndBeforeTheCameraBrain) {
  Object& o = Object::Create("person");
  Animator& a = o.AddComponent<Animator>();
  a.ikPass = true;
  IKSteerer& s = o.AddComponent<IKSteerer>();
  hooks.push_back(PlayerLoop::AddHook(LoopPhase::CameraBrain, [this] { order.push_back("CameraBrain"); }));
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Update", "LateUpdate", "OnAnimatorIK", "CameraBrain"}));
  EXPECT_EQ(s.lastLayer, 0);
}

TEST_F(AnimatorIKTest, NoPassWithoutIKPassOrWhileTheAnimatorIsOff) {
  Object& o = Object::Create("person");
  Animator& a = o.AddComponent<Animator>();
  IKSteerer& s = o.AddComponent<IKSteerer>();
  Step(2);
  EXPECT_EQ(s.passes, 0);
  a.ikPass = true;
  a.SetEnabled(false);
  Step(2);
  EXPECT_EQ(s.passes, 0);
  a.SetEnabled(true);
  Step(2);
  // Exactly two: one pass for each enabled frame, with none made up for the frames spent disabled.
  EXPECT_EQ(s.passes, 2);
}

TEST_F(AnimatorIKTest, GoalsAreKeptForTheRendererAndFallBackWhenNotSetAgain) {
  Object& o = Object::Create("person");
  Animator& a = o.AddComponent<Animator>();
  a.ikPass = true;
  IKSteerer& s = o.AddComponent<IKSteerer>();
  Step();
  // Held by reference, so the checks after the second Step read the updated goals without fetching
  // them again.
  const AnimatorIKGoals& goals = a.ikGoals();
  EXPECT_FLOAT_EQ(goals.lookAt.weight, 1);
  EXPECT_EQ(goals.lookAt.position, s.lookTarget);
  EXPECT_FLOAT_EQ(goals.limbs[static_cast<int>(AvatarIKGoal::RightHand)].positionWeight, 1);
  EXPECT_EQ(a.GetIKPosition(AvatarIKGoal::RightHand), s.handTarget);
  EXPECT_FLOAT_EQ(goals.limbs[static_cast<int>(AvatarIKGoal::LeftHand)].positionWeight, 0);
  s.steer = false;  // hands the goals back to the animation
  Step();
  EXPECT_FLOAT_EQ(goals.lookAt.weight, 0);
  EXPECT_FLOAT_EQ(goals.limbs[static_cast<int>(AvatarIKGoal::RightHand)].positionWeight, 0);
}

TEST_F(AnimatorIKTest, HeadTurnsTowardsTheLookAtPositionAndBackWhenReleased) {
  Object& o = Object::Create("person");
  Object& spine = Object::Create("Spine");
  spine.transform().SetParent(&o.transform(), false);
  Object& head = Object::Create("Head");
  head.transform().SetParent(&spine.transform(), false);
  head.transform().SetLocalPosition({0, 1.5f, 0});
  Animator& a = o.AddComponent<Animator>();
  a.ikPass = true;
  IKSteerer& s = o.AddComponent<IKSteerer>();
  // The target is at the head's own height of 1.5, so the turn is purely sideways and the forward
  // vector should match kRight.
  s.lookTarget = {5, 1.5f, 0};  // to the person's right, 90° from where the head faces
  Step();
  // A clamp weight of 0.5 lets the head turn at most 90°: all the way here.
  EXPECT_NEAR(glm::dot(head.transform().forward(), kRight), 1, 1e-4f);

  s.lookTarget = {0, 1.5f, -5};  // behind: 180° away, clamped to 90°
  Step();
  // A dot product of 0 means 90 degrees from straight ahead. It does not say to which side, which
  // a target directly behind leaves open.
  EXPECT_NEAR(glm::dot(head.transform().forward(), kForward), 0, 1e-3f);

  s.steer = false;
  Step();
  // With no goals set in this pass the head faces forward again, so the turn does not build up
  // from frame to frame.
  EXPECT_NEAR(glm::dot(head.transform().forward(), kForward), 1, 1e-5f);
}

}  // namespace
}  // namespace wisp
