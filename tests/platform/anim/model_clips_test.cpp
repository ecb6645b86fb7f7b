// Clips read from a glTF model's animations, played by an animator on the model's own objects:
// channels with their own key times and counts, step and linear keys, morph weight channels.
#include <gtest/gtest.h>

#include "anim_support.h"
#include "platform/render/model_renderer.h"
#include "platform/scene/transform.h"
#include "support/headless.h"
#include "support/temp_models.h"

namespace wisp {
namespace {

using testing::GltfBuilder;

class ModelClipsTest : public testing::HeadlessTest {
 protected:
  // The bar with more to its "Bend": the root slides up in three linear keys over two seconds
  // while the tip turns at one second, and the morph weight rises linearly over one second.
  void SetUp() override {
    HeadlessTest::SetUp();
    GltfBuilder b = testing::SkinnedBar();
    const int times = b.Accessor(std::vector<float>{0, 1, 2}, GltfBuilder::kFloat, "SCALAR", 3);
    const int moves = b.Accessor(std::vector<float>{0, 0, 0, 0, 1, 0, 0, 3, 0}, GltfBuilder::kFloat, "VEC3", 3);
    const int weightTimes = b.Accessor(std::vector<float>{0, 1}, GltfBuilder::kFloat, "SCALAR", 2);
    const int weights = b.Accessor(std::vector<float>{0, 1}, GltfBuilder::kFloat, "SCALAR", 2);
    nlohmann::json& bend = b.doc["animations"][0];
    bend["samplers"].push_back({{"input", times}, {"output", moves}});
    bend["samplers"].push_back({{"input", weightTimes}, {"output", weights}, {"interpolation", "LINEAR"}});
    bend["channels"].push_back({{"sampler", 1}, {"target", {{"node", 1}, {"path", "translation"}}}});
    bend["channels"].push_back({{"sampler", 2}, {"target", {{"node", 3}, {"path", "weights"}}}});
    models.Write("Bar.glb", b);
  }
  testing::TempModels models;
};

TEST_F(ModelClipsTest, EachChannelIsATrackOfTheNodesPathWithItsOwnKeys) {
  auto clips = AnimationClipSet::Load("Models/Bar.glb");
  ASSERT_TRUE(clips);
  const AnimationClip* bend = clips->Find("Bend");
  ASSERT_NE(bend, nullptr);
  EXPECT_FLOAT_EQ(bend->length, 2) << "as long as its latest key";
  ASSERT_EQ(bend->tracks.size(), 3u);
  EXPECT_EQ(bend->tracks[0].part, "Armature/Root/Tip");
  EXPECT_EQ(bend->tracks[0].interpolation, KeyInterpolation::Step);
  EXPECT_EQ(bend->tracks[0].rotation.times.size(), 2u);
  EXPECT_EQ(bend->tracks[1].part, "Armature/Root");
  EXPECT_EQ(bend->tracks[1].position.times.size(), 3u);
  EXPECT_EQ(bend->tracks[2].part, "Armature/Bar");
  EXPECT_EQ(bend->tracks[2].weights.values.size(), 2u);
  EXPECT_EQ(AnimationClipSet::Load("Models/Bar.glb"), clips) << "read once";
}

TEST_F(ModelClipsTest, AnAnimatorPlaysTheClipOnTheModelsJointsThroughSteppedFrames) {
  ModelRenderer& bar = testing::AddModel("Bar", "Bar.glb");
  Animator& a = bar.gameObject().AddComponent<Animator>();
  a.SetController(testing::ControllerFrom(R"({"clips": "Models/Bar.glb", "states": [{"name": "Bend", "clip": "Bend"}]})"));
  Transform* tip = bar.transform().Find("Armature/Root/Tip");
  Transform* root = bar.transform().Find("Armature/Root");
  ASSERT_TRUE(tip && root);
  Step(30);  // half a second
  EXPECT_NEAR(glm::angle(tip->localRotation()), 0, 1e-4) << "a step key holds until the next";
  EXPECT_NEAR(root->localPosition().y, 0.5f, 0.05f) << "linear keys between 0 and 1";
  EXPECT_NEAR(bar.GetBlendShapeWeight(0), 50, 5) << "the morph weight channel, ×100";
  Step(45);  // 1.25 s
  EXPECT_NEAR(glm::degrees(glm::angle(tip->localRotation())), 90, 0.1);
  EXPECT_NEAR(tip->localPosition().y, 1, 1e-5) << "channels the clip does not have keep the node's own pose";
  EXPECT_NEAR(root->localPosition().y, 1.5f, 0.05f) << "the second key span, 1 to 3";
  EXPECT_NEAR(bar.GetBlendShapeWeight(0), 100, 1e-3);
}

TEST_F(ModelClipsTest, AModelNamedOtherwiseThanByItsPathUnderContentIsOneLine) {
  EXPECT_EQ(AnimationClipSet::Load("Bar.glb"), nullptr);
  EXPECT_TRUE(LoggedContaining("clips \"Bar.glb\": a model's clips are named by its path under content/ (\"Models/Bar.glb\")"));
  EXPECT_EQ(AnimationClipSet::Load("Models/Nothing.glb"), nullptr);
  EXPECT_TRUE(LoggedContaining("model \"Nothing.glb\" not found in Models/"));
}

}  // namespace
}  // namespace wisp
