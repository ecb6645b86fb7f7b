/*
 * Checks how clips embedded in a controller move child transforms over time, how states blend, and
 * how faulty clips are reported. The fixture builds a small shoulder and hand tree whose names
 * match the track paths in kPuppet, gives its root an animator, and keeps pointers to both parts.
 * Tests step whole frames, 60 to the second, and then read the parts' local pose. Sampling and
 * error tests need no scene: they call Sample directly or parse controller text.
 */
#include <cmath>
#include <string>

#include "platform/anim/anim_support.h"
#include "support/headless.h"

namespace wisp {
namespace {

using testing::ControllerErrors;
using testing::ControllerFrom;

// An arm that swings from 0 to 90 degrees and back in a second, a leg that steps, and a jump.
constexpr const char* kPuppet = R"({
  "clips": {"clips": {
    "Swing": {"length": 1.0, "tracks": [
      {"part": "Shoulder", "rotation": [[0, [0, 0, 0]], [0.5, [90, 0, 0]], [1, [0, 0, 0]]]}
    ]},
    "Step": {"length": 1.0, "tracks": [
      {"part": "Shoulder/Hand", "position": [[0, [0, 0, 0]], [0.5, [0, 1, 0]]], "interpolation": "step"}
    ]},
    "Jump": {"length": 0.5, "tracks": [
      {"part": "", "scale": [[0, [1, 1, 1]], [0.5, [1, 2, 1]]]}
    ]}
  }},
  "defaultState": "Swing",
  "states": [
    {"name": "Swing", "clip": "Swing", "loop": true},
    {"name": "Step", "clip": "Step", "loop": true},
    {"name": "Still", "duration": 1}
  ],
  "transitions": [
    {"from": "*", "to": "Step", "when": [{"trigger": "Step"}], "duration": 0.5},
    {"from": "*", "to": "Still", "when": [{"trigger": "Stop"}], "duration": 0}
  ]
})";

// Rotates the up vector and measures how far it has tipped towards z. A turn of 90 degrees about x
// takes (0, 1, 0) to (0, 0, 1), and atan2(1, 0) gives 90.
float AngleX(const Transform& t) {
  const Vec3 up = t.localRotation() * Vec3(0, 1, 0);
  return glm::degrees(std::atan2(up.z, up.y));
}

class AnimationClipTest : public testing::HeadlessTest {
 protected:
  // Object names must match the track paths: "Shoulder" is a child of the root and "Shoulder/Hand"
  // a child of that. The local positions given here are the rest pose that tests compare with.
  Animator& Puppet() {
    Object& root = Object::Create("Puppet");
    Object& shoulder = Object::Create("Shoulder");
    shoulder.transform().SetParent(&root.transform(), false);
    shoulder.transform().SetLocalPosition({0.3f, 1.4f, 0});
    Object& hand = Object::Create("Hand");
    hand.transform().SetParent(&shoulder.transform(), false);
    hand.transform().SetLocalPosition({0, -0.5f, 0});
    shoulder_ = &shoulder.transform();
    hand_ = &hand.transform();
    Animator& a = root.AddComponent<Animator>();
    a.SetController(ControllerFrom(kPuppet));
    return a;
  }
  // Null until Puppet() has run, so a test calls it before reading either part.
  Transform* shoulder_ = nullptr;
  Transform* hand_ = nullptr;
};

TEST_F(AnimationClipTest, TheStatesClipMovesItsPartsAsTheFramesGoBy) {
  Puppet();
  Step(15);  // a quarter of the swing: halfway up
  EXPECT_NEAR(AngleX(*shoulder_), 45, 1.5f);
  Step(15);
  EXPECT_NEAR(AngleX(*shoulder_), 90, 1.5f);
  // 75 frames make 1.25 s; less one full loop that is 0.25 s, halfway to the 90 degree key at 0.5
  // s.
  Step(45);  // loops: a quarter into the second swing
  EXPECT_NEAR(AngleX(*shoulder_), 45, 1.5f);
  EXPECT_EQ(shoulder_->localPosition(), Vec3(0.3f, 1.4f, 0));  // channels it does not key keep their rest
}

TEST_F(AnimationClipTest, ATransitionCrossFadesThePoseOverItsDuration) {
  Animator& a = Puppet();
  Step(30);  // arm fully up
  a.SetTrigger("Step");
  Step();
  ASSERT_EQ(a.GetCurrentStateName(), "Step");
  // The new clip leaves the shoulder at rest; over half a second the arm comes down from the swing,
  // which keeps playing underneath.
  Step(14);
  // Swing is itself at about 0.75 s by now, near 45 degrees on its way down, and the fade is about
  // half done, so a wide range is accepted instead of one angle.
  const float halfway = AngleX(*shoulder_);
  EXPECT_GT(halfway, 10);
  EXPECT_LT(halfway, 80);
  // Completes the half second of fade, after which Swing no longer contributes and the shoulder is
  // back at rest. Step has also run long enough to reach its key at 0.5 s.
  Step(16);
  EXPECT_NEAR(AngleX(*shoulder_), 0, 0.5f);
  EXPECT_EQ(hand_->localPosition(), Vec3(0, 1, 0));  // the step key holds until the next key
}

TEST_F(AnimationClipTest, AZeroFadeOrAPlayByNameShowsTheNewStateAtOnce) {
  Animator& a = Puppet();
  Step(30);
  a.SetTrigger("Stop");
  Step();
  EXPECT_EQ(a.GetCurrentStateName(), "Still");
  EXPECT_NEAR(AngleX(*shoulder_), 0, 0.5f);  // a state with no clip shows the rest pose
  a.Play("Swing", 0.5f);
  Step();
  // The start offset 0.5 is the 90 degree key. Swing falls 90 degrees in half a second, or 3
  // degrees a frame, so one frame later it is near 87.
  EXPECT_NEAR(AngleX(*shoulder_), 88, 1.5f);
}

TEST(AnimationClipSampling, KeysHoldOutsideTheirRangeAndInterpolateBetween) {
  // Keys are unevenly spaced, so the segment's own length matters: 0.75 is halfway from 0.5 to 1
  // and gives 1, while 1.5 is halfway from 1 to 2 and gives 3. Step keeps the earlier key until
  // the next time is reached, hence 2 at 1.99 and 4 at 2.0.
  KeyChannel<Vec3> c{{0.5f, 1.0f, 2.0f}, {Vec3(0), Vec3(2), Vec3(4)}};
  struct Case {
    float time;
    KeyInterpolation interpolation;
    float expected;
  } cases[] = {
      {0.0f, KeyInterpolation::Linear, 0}, {0.5f, KeyInterpolation::Linear, 0}, {0.75f, KeyInterpolation::Linear, 1},
      {1.5f, KeyInterpolation::Linear, 3}, {3.0f, KeyInterpolation::Linear, 4}, {0.75f, KeyInterpolation::Step, 0},
      {1.99f, KeyInterpolation::Step, 2},  {2.0f, KeyInterpolation::Step, 4},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(Sample(c, k.interpolation, k.time).x, k.expected, 1e-4f) << "at " << k.time;
}

TEST(AnimationClipErrors, EachProblemNamesTheClipAndTrack) {
  struct Case {
    const char* clips;
    const char* expected;
  } cases[] = {
      {R"({"clips": {"A": {"tracks": []}}})", "clip \"A\": \"length\" must be"},
      {R"({"clips": {"A": {"length": 1, "tracks": [{"rotation": [[0, [0, 0, 0]]]}]}}})", "track 1: needs the \"part\""},
      {R"({"clips": {"A": {"length": 1, "tracks": [{"part": "Arm"}]}}})", "track 1 (Arm): animates nothing"},
      {R"({"clips": {"A": {"length": 1, "tracks": [{"part": "Arm", "position": [[1, [0, 0, 0]], [0.5, [0, 0, 0]]]}]}}})",
       "track 1 (Arm), position: key times must increase"},
      {R"({"clips": {"A": {"length": 1, "tracks": [{"part": "Arm", "scale": [[0, [1, 1]]]}]}}})",
       "track 1 (Arm), scale: each key must be [time, [x, y, z]]"},
      {R"({"clips": {"A": {"length": 1, "tracks": [{"part": "Arm", "position": [[0, [0, 0, 0]]], "interpolation": "cubic"}]}}})",
       "\"interpolation\" must be \"linear\" or \"step\""},
  };
  for (const Case& c : cases) {
    // The state around the fragment is valid and plays no clip, so the first error reported comes
    // from the clips. Track numbers in the messages count from 1.
    const std::string controller = std::string(R"({"states": [{"name": "S", "duration": 1}], "clips": )") + c.clips + "}";
    const auto errors = ControllerErrors(controller.c_str());
    // Must be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty()) << c.clips;
    EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
  }
  // Here the clip list itself is well formed but empty; the fault lies in the state that refers to
  // it.
  const auto missing = ControllerErrors(R"({"clips": {"clips": {}}, "states": [{"name": "S", "clip": "Nope"}]})");
  ASSERT_FALSE(missing.empty());
  EXPECT_NE(missing.front().find("plays clip \"Nope\", which the clip file does not have"), std::string::npos);
}

}  // namespace
}  // namespace wisp
