// The people's clips as a player sees them: every state of the shipped Person controller moves
// the body, a fall ends with the person lying on the ground, and standing up brings them back.
#include <cmath>
#include <cstdlib>

#include "npc/npc_test_support.h"
#include "platform/camera/camera.h"
#include "platform/render/light.h"
#include "platform/render/screenshot.h"

namespace wisp {
namespace {

class PersonPoseTest : public testing::PeopleTest {
 protected:
  // Where every part of the person is, relative to the person's root.
  static std::vector<Vec3> PartPositions(Object& person) {
    std::vector<Vec3> at;
    std::vector<Transform*> open{&person.transform()};
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      at.push_back(t->position() - person.transform().position());
      for (Transform* c : t->children()) open.push_back(c);
    }
    return at;
  }
  static float LargestMove(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    float most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, glm::length(a[i] - b[i]));
    return most;
  }
  static float HeadHeight(Object& person) { return person.transform().Find("Rig/Hips/Head")->position().y; }
};

TEST_F(PersonPoseTest, EveryStateOfThePersonMovesTheBody) {
  NPCBehaviour& person = Spawn({0, 0, 0});
  Animator& animator = *person.selfAnimator.get();
  const std::vector<Vec3> rest = PartPositions(person.gameObject());  // one frame into Idle: the rest pose
  for (const AnimatorStateDef& state : animator.runtimeController()->states()) {
    animator.Play(state.name, 0);
    Step(static_cast<int>(state.duration * 0.45f * 60));  // into the clip, before a state that ends moves on
    EXPECT_GT(LargestMove(rest, PartPositions(person.gameObject())), 0.03f) << state.name << " shows no movement";
  }
}

TEST_F(PersonPoseTest, AFallEndsLyingOnTheGroundAndStandingUpBringsThePersonBack) {
  NPCBehaviour& person = Spawn({0, 0, 0});
  Animator& animator = *person.selfAnimator.get();
  const float standing = HeadHeight(person.gameObject());
  EXPECT_GT(standing, 1.4f);
  for (const char* fall : {"BackwardsFall", "FallNoRotation"}) {
    animator.SetTrigger(fall);
    Step(90);
    EXPECT_EQ(animator.GetCurrentStateName(), "LyingDown") << fall;
    EXPECT_LT(HeadHeight(person.gameObject()), 0.5f) << fall;
    animator.SetTrigger("StandUp");
    Step(120);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle") << fall;
    EXPECT_NEAR(HeadHeight(person.gameObject()), standing, 0.05f) << fall;
  }
}

// Pictures of a person (its own suite: drawing tests run apart from the leak checker, since the GL
// driver keeps allocations it cannot attribute).
class RenderedPersonTest : public PersonPoseTest {};

// A person seen from the side, standing and then knocked out: the pictures differ where the
// standing body was.
TEST_F(RenderedPersonTest, AKnockedOutPersonIsSeenLyingWhereTheyStood) {
  PixelImage probe;
  std::string why;
  if (!RenderOffscreen(4, 4, probe, why)) GTEST_SKIP() << "no offscreen GL: " << why;
  Object& eye = Object::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({3.4f, 0.9f, -0.6f});
  eye.transform().LookAt({0, 0.7f, -0.6f});
  eye.AddComponent<Camera>();
  Object& sun = Object::Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>().lightType = LightType::Directional;

  NPCBehaviour& person = Spawn({0, 0, 0});
  constexpr int kSize = 128;
  PixelImage standing, lying;
  ASSERT_TRUE(RenderOffscreen(kSize, kSize, standing, why)) << why;
  person.selfAnimator->SetTrigger("BackwardsFall");
  Step(90);
  ASSERT_TRUE(RenderOffscreen(kSize, kSize, lying, why)) << why;
  // The upper half of the picture holds the standing chest and head; lying, they are down by the ground.
  int changed = 0;
  for (int y = 0; y < kSize / 2; ++y)  // rows run top to bottom
    for (int x = 0; x < kSize; ++x) {
      const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(standing.rgba[i + c]) - int(lying.rgba[i + c]));
      if (d > 60) ++changed;
    }
  EXPECT_GT(changed, kSize * kSize / 40) << "the knocked-out person looks like the standing one";
}

}  // namespace
}  // namespace wisp
