/*
 * Checks the transform shortcuts for moving, scaling, turning, jumping, punching and shaking, by
 * stepping a headless world and comparing poses part way and at the end. A test makes objects,
 * starts tweens on their transforms, and lets StepSeconds turn game time into frames of 1/60 s.
 * Most tweens checked part way are linear, so the expected pose is simple proportion. Later tweens
 * in a test often start from the pose the earlier ones left, so the order of the steps matters.
 */
#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "platform/math/math_expect.h"
#include "platform/math/rotation.h"
#include "platform/scene/object.h"
#include "tween_fixture.h"

namespace wisp {
namespace {

using testing::Near;
using testing::SameRotation;

class TransformTweens : public testing::TweenTest {
 protected:
  Object& Make(const char* name, const Vec3& position = Vec3(0)) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(position);
    return o;
  }
  // Angle of the object's forward from world forward, positive to the right. It wraps at half a
  // turn, so a heading of 270 reads as -90. It is a true heading only while the object stays
  // level.
  float Yaw(const Transform& t) const { return SignedAngle(kForward, t.forward(), kUp); }
};

TEST_F(TransformTweens, MovesInWorldOrParentSpaceOneAxisOrAll) {
  Object& parent = Make("parent", {10, 0, 0});
  Object& child = Make("child");
  // Passing false keeps the local pose, so the child moves to (10, 0, 0) in the world, which is
  // where the next tween starts.
  child.transform().SetParent(&parent.transform(), false);
  Object& free = Make("free", {1, 2, 3});

  // The target is in world space: half way from (10, 0, 0) to (0, 4, 0) is (5, 2, 0).
  DOMove(child.transform(), {0, 4, 0}, 1).SetEase(Ease::Linear);
  DOLocalMoveZ(free.transform(), 7, 1).SetEase(Ease::Linear);
  StepSeconds(0.5);
  EXPECT_TRUE(Near(child.transform().position(), {5, 2, 0}));
  EXPECT_TRUE(Near(free.transform().position(), {1, 2, 5}));  // only z moves
  StepSeconds(0.5);
  EXPECT_TRUE(Near(child.transform().position(), {0, 4, 0}));
  EXPECT_TRUE(Near(child.transform().localPosition(), {-10, 4, 0}));

  // The end is the current local position plus the value: (-10, 4, 0) + (1, 1, 1) = (-9, 5, 1).
  // The parent moves at the same time, which must not show in the child's local position.
  DOLocalMove(child.transform(), {1, 1, 1}, 0.5f).SetRelative();
  // The duration is for one way, so the parent is up after 0.5 s and back after 1 s.
  DOMoveY(parent.transform(), 1, 0.5f).SetThereAndBack().SetEase(Ease::Linear);
  StepSeconds(0.5);
  EXPECT_TRUE(Near(child.transform().localPosition(), {-9, 5, 1}));
  EXPECT_TRUE(Near(parent.transform().position(), {10, 1, 0}));
  StepSeconds(0.5);
  EXPECT_TRUE(Near(parent.transform().position(), {10, 0, 0}));
}

TEST_F(TransformTweens, ScalesUniformlyPerAxisAndRelatively) {
  Object& o = Make("o");
  DOScale(o.transform(), 0.0f, 0.2f).From();  // grows in from nothing to its size
  // From applies the given value at once, so the object must not show at full size before the
  // first frame.
  EXPECT_TRUE(Near(o.transform().localScale(), Vec3(0)));
  StepSeconds(0.2);
  EXPECT_TRUE(Near(o.transform().localScale(), Vec3(1)));
  DOScaleZ(o.transform(), -0.25f, 0.15f).SetRelative();  // squashed along z only
  StepSeconds(0.15);
  EXPECT_TRUE(Near(o.transform().localScale(), {1, 1, 0.75f}));
  // The 0.2 is added to the squashed scale, so z peaks at 0.75 + 0.2 = 0.95, and the second loop
  // takes it off again.
  DOScale(o.transform(), Vec3(0.2f), 0.1f).SetRelative().SetLoops(2, LoopType::Yoyo);  // a pulse
  StepSeconds(0.1);
  EXPECT_TRUE(Near(o.transform().localScale(), {1.2f, 1.2f, 0.95f}));
  StepSeconds(0.1);
  EXPECT_TRUE(Near(o.transform().localScale(), {1, 1, 0.75f}));
}

TEST_F(TransformTweens, FastTurnsTheShortWayAndBeyond360TurnsTheWholeAngle) {
  Object& fast = Make("fast");
  Object& full = Make("full");
  DORotate(fast.transform(), {0, 270, 0}, 1).SetEase(Ease::Linear);
  DORotate(full.transform(), {0, 270, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  StepSeconds(0.5);
  EXPECT_NEAR(Yaw(fast.transform()), -45, 0.05f);  // 90 to the left is shorter
  EXPECT_NEAR(Yaw(full.transform()), 135, 0.05f);  // all of 270 to the right
  StepSeconds(0.5);
  // Turning -90 and turning 270 end in the same orientation; only the way there differs.
  EXPECT_TRUE(SameRotation(fast.transform().rotation(), full.transform().rotation()));
  EXPECT_NEAR(Yaw(full.transform()), -90, 0.05f);
}

TEST_F(TransformTweens, RelativeFullTurnsAndAxisAddedTurns) {
  Object& spinner = Make("spinner");
  spinner.transform().SetLocalEulerAngles({0, 30, 0});
  // 720 degrees in 0.8 s is 90 per 0.1 s. From 30 that gives 120 after 0.1 s, 300 (read as -60)
  // after 0.3 s, and 750 (read as 30) at the end.
  DOLocalRotate(spinner.transform(), {0, 720, 0}, 0.8f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
  StepSeconds(0.1);
  EXPECT_NEAR(Yaw(spinner.transform()), 120, 0.05f);  // an eighth of two turns
  StepSeconds(0.2);
  EXPECT_NEAR(Yaw(spinner.transform()), -60, 0.05f);  // 30 + 270
  StepSeconds(0.5);
  EXPECT_NEAR(Yaw(spinner.transform()), 30, 0.05f);

  Object& tilted = Make("tilted");
  tilted.transform().SetEulerAngles({0, 0, 90});  // rolled: its own up is the world's left
  Object& same = Make("same");
  same.transform().SetEulerAngles({0, 0, 90});
  DORotate(tilted.transform(), {0, 360, 0}, 1, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
  DORotate(same.transform(), {0, 360, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  StepSeconds(0.25);
  // About world up, forward turns right; about its own up (world left), forward turns up.
  EXPECT_TRUE(Near(tilted.transform().forward(), kRight));
  EXPECT_TRUE(Near(same.transform().forward(), kUp));
  StepSeconds(0.75);
  // A whole turn about either axis ends on the starting roll.
  EXPECT_TRUE(SameRotation(tilted.transform().rotation(), EulerToQuat({0, 0, 90})));
  EXPECT_TRUE(SameRotation(same.transform().rotation(), EulerToQuat({0, 0, 90})));
}

TEST_F(TransformTweens, QuaternionAndLookAtRotations) {
  Object& o = Make("o", {1, 0, 1});
  // The target is a point and not a direction: seen from (1, 0, 1), the point (1, 0, -5) lies
  // straight back, which takes a half turn.
  DOLookAt(o.transform(), {1, 0, -5}, 0.5f);
  StepSeconds(0.5);
  EXPECT_TRUE(Near(o.transform().forward(), -kForward));
  const Quat target = EulerToQuat({30, 60, 0});
  DORotateQuaternion(o.transform(), target, 0.5f).SetEase(Ease::InOutSine);
  StepSeconds(0.5);
  EXPECT_TRUE(SameRotation(o.transform().rotation(), target));
}

// A jump's height over the straight line at each quarter: a parabola per jump rising to the
// jump power at its middle.
TEST_F(TransformTweens, JumpHopsOverTheStraightLineOncePerJump) {
  Object& one = Make("one");
  Object& two = Make("two");
  // A quarter into a jump the parabola is at 4 * 0.25 * 0.75 = 0.75 of the jump power. With two
  // jumps the same moment is the middle of the first, at full power.
  DOJump(one.transform(), {8, 2, 0}, 1.5f, 1, 1).SetEase(Ease::Linear);
  DOJump(two.transform(), {8, 2, 0}, 1.5f, 2, 1).SetEase(Ease::Linear);
  StepSeconds(0.25);
  EXPECT_TRUE(Near(one.transform().position(), {2, 0.5f + 0.75f * 1.5f, 0}));
  EXPECT_TRUE(Near(two.transform().position(), {2, 0.5f + 1.5f, 0}));  // top of the first hop
  StepSeconds(0.25);
  EXPECT_TRUE(Near(one.transform().position(), {4, 1 + 1.5f, 0}));
  EXPECT_TRUE(Near(two.transform().position(), {4, 1, 0}));  // landed between the hops
  StepSeconds(0.5);
  EXPECT_TRUE(Near(one.transform().position(), {8, 2, 0}));
  EXPECT_TRUE(Near(two.transform().position(), {8, 2, 0}));
}

TEST_F(TransformTweens, TheWholeJumpIsEasedByTheTweenEase) {
  Object& o = Make("o");
  DOJump(o.transform(), {4, 0, 4}, 1, 1, 1).SetEase(Ease::InQuad);
  StepSeconds(0.5);  // in-quad: a quarter of the way, a quarter into the hop
  EXPECT_TRUE(Near(o.transform().position(), {1, 0.75f, 1}));
  Object& local = Make("local");
  local.transform().SetParent(&o.transform(), false);
  // The parent is still finishing its own jump, so only the local position has a fixed expected
  // value.
  DOLocalJump(local.transform(), {0, 0, 2}, 1, 1, 0.5f).SetRelative();
  StepSeconds(0.5);
  EXPECT_TRUE(Near(local.transform().localPosition(), {0, 0, 2}));
}

TEST_F(TransformTweens, PunchAndShakeComeBackToTheStart) {
  Object& o = Make("o", {1, 1, 1});
  DOPunchScale(o.transform(), Vec3(0.5f), 0.5f, 6);
  DOShakePosition(o.transform(), 0.5f, 0.3f, 10);
  float shaken = 0, punched = 0;
  // 0.5 s is 30 frames. The loop samples 29 of them and leaves the last one for the return to the
  // start.
  for (int i = 0; i < 29; ++i) {
    Step();
    const Vec3 off = o.transform().localPosition() - Vec3(1);
    EXPECT_LE(std::abs(off.x), 0.3f + 1e-5f);
    shaken = std::max(shaken, glm::length(off));
    punched = std::max(punched, std::abs(o.transform().localScale().x - 1));
  }
  // Without these lower bounds, tweens that did nothing at all would pass the checks on the end
  // pose.
  EXPECT_GT(shaken, 0.05f);
  EXPECT_GT(punched, 0.1f);
  Step();
  EXPECT_TRUE(Near(o.transform().localScale(), Vec3(1)));
  EXPECT_TRUE(Near(o.transform().localPosition(), Vec3(1)));
}

TEST_F(TransformTweens, KillingAnObjectsTweensStopsMoveTurnAndScale) {
  Object& ghost = Make("ghost");
  Tween move = DOMove(ghost.transform(), {5, 0, 0}, 1);
  DORotate(ghost.transform(), {0, 90, 0}, 1);
  Tween scale = DOScale(ghost.transform(), 2.0f, 1);
  StepSeconds(0.25);
  // The tweens were started on the transform, yet killing by its object finds all three, including
  // the turn whose handle was not kept.
  EXPECT_EQ(Tweens::Kill(ghost), 3);
  const Vec3 at = ghost.transform().position();
  StepSeconds(1);
  EXPECT_TRUE(Near(ghost.transform().position(), at));
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());

  DOMove(ghost.transform(), {9, 0, 0}, 1);
  Destroy(ghost);
  Step(3);  // the object's tween dies with it, without touching freed memory
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TransformTweens, FixedStepMovesFollowThePhysicsClock) {
  Object& body = Make("body");
  // 0.2 s is ten physics steps of 0.02 s, each moving the body 0.1 units, so two steps bring it to
  // 0.2.
  DOMove(body.transform(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
  Step(3);  // 0.05 s: two physics steps
  EXPECT_NEAR(body.transform().position().x, 0.2f, 1e-4f);
  Step(9);  // 0.2 s: ten steps
  EXPECT_NEAR(body.transform().position().x, 1, 1e-6f);
}

}  // namespace
}  // namespace wisp
