/*
 * Loads scenes from small JSON files in a temporary content root and checks when the switch
 * happens, what survives it and what an unknown index does; other tests cover reparenting and
 * finding objects by type. Requested loads take effect only as frames are stepped, so the tests
 * step before they look for the new scene. Content roots are shared by the whole process and are
 * put back after each scene test.
 */
#include <filesystem>
#include <fstream>

#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "support/headless.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

class ScenesTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The process id keeps test processes running side by side out of each other's files.
    root = fs::temp_directory_path() / ("wisp_scenes_" + std::to_string(::getpid()));
    fs::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes/A.json") << R"({"objects": [{"name": "In A"}]})";
    std::ofstream(root / "Scenes/B.json") << R"({"objects": [{"name": "In B"}, {"name": "Also B"}]})";
    Resources::SetContentRoots({root});
    // The order gives the build indexes: A is 0 and B is 1.
    SceneManager::Get().SetBuildScenes({"Scenes/A", "Scenes/B"});
    InstallContentSceneBuilder();
    ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate(0));
  }
  // The usual content root comes back before the temporary one is deleted, so the shared roots do
  // not name a folder that is gone.
  void TearDown() override {
    HeadlessTest::TearDown();
    Resources::SetContentRoots({fs::path(WISP_CONTENT_DIR)});
    fs::remove_all(root);
  }
  static std::vector<std::string> ActiveRoots() {
    std::vector<std::string> names;
    for (Object* o : SceneManager::Get().activeScene().rootObjects()) names.push_back(o->name());
    return names;
  }
  fs::path root;
};

TEST_F(ScenesTest, ALoadAskedForDuringAFrameHappensAtItsEndAndKeepsPersistentObjects) {
  Object& kept = Object::Create("Kept");
  DontDestroyOnLoad(kept);
  // A ref rather than a pointer, so that it can still be asked after the object is destroyed.
  Ref<Object> inA(SceneManager::Get().activeScene().rootObjects().front());
  SceneManager::Get().LoadScene(1);
  EXPECT_TRUE(inA);  // not yet
  Step();
  EXPECT_FALSE(inA);
  // Kept lives on but is not among the active scene's roots.
  EXPECT_EQ(ActiveRoots(), (std::vector<std::string>{"In B", "Also B"}));
  EXPECT_EQ(SceneManager::Get().activeScene().buildIndex(), 1);
  EXPECT_TRUE(Ref<Object>(&kept));
}

TEST_F(ScenesTest, ABackgroundLoadWaitsAtNinetyPercentUntilAllowedToActivate) {
  auto load = SceneManager::Get().LoadSceneAsync(1);
  // Has to be set before the first Step, or the load could activate within these three frames.
  load->allowSceneActivation = false;
  Step(3);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"In A"});
  load->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(ActiveRoots(), (std::vector<std::string>{"In B", "Also B"}));
}

TEST_F(ScenesTest, ABuildIndexWithNoSceneIsALogLineAndNothingElse) {
  SceneManager::Get().LoadScene(7);
  Step();
  EXPECT_TRUE(LoggedContaining("no scene with build index 7"));
}

struct ReparentCase {
  const char* name;
  bool worldPositionStays;
  Vec3 expectedWorld;
};

class ReparentTest : public testing::HeadlessTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsOrResetsTheWorldPlacement) {
  Object& parent = Object::Create("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(Vec3(2));
  Object& child = Object::Create("child");
  child.transform().SetPosition({1, 2, 3});
  // When the placement is not kept, (1, 2, 3) becomes the local position: scaled to (2, 4, 6),
  // turned to (6, 4, -2), moved to (16, 4, -2).
  child.transform().SetParent(&parent.transform(), GetParam().worldPositionStays);
  const Vec3 world = child.transform().position();
  EXPECT_NEAR(glm::length(world - GetParam().expectedWorld), 0, 1e-4) << world.x << " " << world.y << " " << world.z;
  EXPECT_EQ(child.scene(), parent.scene());
  // Leaving the parent with true must keep the world position, whichever way the child came in.
  child.transform().SetParent(nullptr, true);
  EXPECT_NEAR(glm::length(child.transform().position() - world), 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReparentTest,
                         ::testing::Values(ReparentCase{"Stays", true, {1, 2, 3}},
                                           // local (1,2,3) scaled by 2, turned +90° about y (+z → +x), moved by 10 on x
                                           ReparentCase{"Resets", false, {16, 4, -2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenesTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
  struct Marker : Component {};
  Object& hidden = Object::Create("hidden");
  Marker& m = hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Marker>(true), &m);
}

}  // namespace
}  // namespace wisp
