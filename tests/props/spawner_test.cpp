// The object spawner: timing of the first and later objects, where they appear, and the timed stop.
#include "props/object_spawner.h"
#include "props/props_fixture.h"

namespace wisp {
namespace {

// Counts spawned objects by a marker component that the in-memory template carries, and derives
// the expected counts from frame numbers at 60 frames a second. Spawner builds the area and the
// spawner, and the tests then start it by call or by its start flag and step on.
struct Spawned : Component {};
WISP_COMPONENT(Spawned, Component) {}

class SpawnerTest : public testing::PropsFixture {
 protected:
  ObjectSpawner& Spawner(float deactivationTime = 0, bool atStart = false) {
    BoxCollider& area = Box("Spawner", Vec3(1, 3, -2), Vec3(4, 1, 2), /*trigger=*/true);
    // The object stays inactive until all the settings are in place, so start-up cannot run with
    // half of them.
    area.gameObject().SetActive(false);
    ObjectSpawner& spawner = area.gameObject().AddComponent<ObjectSpawner>();
    spawner.objectPrefab = TemplateRef{"test/Thing", &thing};
    spawner.deactivationTime = deactivationTime;
    spawner.activateAtStart = atStart;
    WireProbe(spawner.OnSpawnFinish, "finished");
    area.gameObject().SetActive(true);
    Step();
    return spawner;
  }
  size_t Count() const { return SceneManager::Get().FindObjectsOfType<Spawned>().size(); }
  // The spawner is given a pointer to this template, so it lives in the fixture and not in a
  // local.
  Prefab thing{"test/Thing", "thing.json",
               Json{{"name", "Thing"}, {"scale", {2, 2, 2}}, {"components", Json::array({Json{{"type", "Spawned"}}})}}};
};

TEST_F(SpawnerTest, TheFirstObjectComesOnTheFrameAfterActivationThenOneEveryQuarterSecond) {
  ObjectSpawner& spawner = Spawner();
  EXPECT_EQ(Count(), 0u);
  spawner.ActivateSpawner();
  EXPECT_EQ(Count(), 0u);
  Step();
  EXPECT_EQ(Count(), 1u);
  Step(15);  // 0.25 s is not yet more than 0.25 s
  EXPECT_EQ(Count(), 1u);
  // The 16th frame makes 0.267 s, so the real period is 16 frames.
  Step();
  EXPECT_EQ(Count(), 2u);
  Step(16 * 4);
  EXPECT_EQ(Count(), 6u);
  spawner.DeactivateSpawner();
  Step(60);
  EXPECT_EQ(Count(), 6u);
}

TEST_F(SpawnerTest, ObjectsAppearInsideTheBoxAtItsCentreHeightRandomlyTurnedAndScaled) {
  ObjectSpawner& spawner = Spawner(0, /*atStart=*/true);
  EXPECT_TRUE(spawner.isActive);
  Step(16 * 40);
  const auto things = SceneManager::Get().FindObjectsOfType<Spawned>();
  ASSERT_GE(things.size(), 40u);
  float minX = 99, maxX = -99, minS = 99, maxS = 0;
  int turned = 0;
  for (Spawned* s : things) {
    const Transform& t = s->transform();
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_NEAR(t.position().y, 3, 1e-4);
    // A box centred at (1, 3, -2) with size (4, 1, 2) spans x from -1 to 3 and z from -3 to -1.
    EXPECT_GE(t.position().x, -1 - 1e-4);
    EXPECT_LE(t.position().x, 3 + 1e-4);
    EXPECT_GE(t.position().z, -3 - 1e-4);
    EXPECT_LE(t.position().z, -1 + 1e-4);
    minX = std::min(minX, t.position().x);
    maxX = std::max(maxX, t.position().x);
    const float factor = t.localScale().x / 2;
    EXPECT_GE(factor, 0.6f - 1e-4);
    EXPECT_LE(factor, 1.2f + 1e-4);
    minS = std::min(minS, factor);
    maxS = std::max(maxS, factor);
    // The dot product with the identity is the cosine of half the angle, so below 0.99 means
    // turned by more than about 16°.
    if (std::abs(glm::dot(t.rotation(), Quat(1, 0, 0, 0))) < 0.99f) ++turned;
  }
  EXPECT_LT(minX, 0);  // spread over the area
  EXPECT_GT(maxX, 2);
  EXPECT_LT(minS, 0.75f);
  EXPECT_GT(maxS, 1.05f);
  EXPECT_GT(turned, 35);
}

TEST_F(SpawnerTest, ADeactivationTimeOfThreeSpawnsForTwoSecondsAndFinishesTwoSecondsLater) {
  ObjectSpawner& spawner = Spawner(3);
  spawner.ActivateSpawner();
  // Frames 118 and 122 are 1.97 s and 2.03 s, either side of the stop.
  Step(118);
  EXPECT_TRUE(spawner.isActive);
  Step(4);
  EXPECT_FALSE(spawner.isActive);
  const size_t spawned = Count();
  // Spawns on frames 1, 17, 33 and so on up to 113 make eight.
  EXPECT_NEAR(static_cast<double>(spawned), 8, 1);
  // The event is bracketed the same way, between frame 238 (3.97 s) and frame 242 (4.03 s).
  Step(116);
  EXPECT_EQ(probe->Count("finished"), 0);
  Step(4);
  EXPECT_EQ(probe->Count("finished"), 1);
  EXPECT_EQ(Count(), spawned);
}

}  // namespace
}  // namespace wisp
