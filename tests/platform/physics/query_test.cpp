/*
 * Runs ray, sphere cast and overlap queries against small scenes and checks which colliders come
 * back and, for casts, where they were hit. Tests on RowTest share one row of three boxes, so
 * their expected distances all follow from that layout; the rest build scenes of their own. Many
 * queries run before any step, so they also rely on the physics world catching up with what code
 * has just created or moved. The last tests turn to layers: which ones collide, and how names map
 * to numbers. Physics settings changed here are global and are put back by the base fixture around
 * each test.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using QueryTest = PhysicsTest;

// Sorted, so the order an overlap query returns its hits in does not matter; expected lists must
// therefore be alphabetical. Duplicates are kept, so a collider reported twice fails the
// comparison.
std::vector<std::string> Names(const std::vector<Ref<Collider>>& colliders) {
  std::vector<std::string> out;
  for (const auto& c : colliders) out.push_back(c->gameObject().name());
  std::sort(out.begin(), out.end());
  return out;
}

constexpr int kLayerA = 8, kLayerB = 9;

// A row of boxes along +z: "Near" (layer A) at 2, "Zone" (a trigger) at 4, "Far" (layer B) at 6.
class RowTest : public PhysicsTest {
 protected:
  // The base goes first because it readies the world and settings. The boxes have sides of 1, so
  // their near faces lie at z 1.5, 3.5 and 5.5.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Near", {0, 0, 2}).SetLayer(kLayerA);
    Trigger("Zone", {0, 0, 4});
    Object& far = Box("Far", {0, 0, 6});
    far.SetLayer(kLayerB);
    // Gives "Far" alone a body, so hits can be told apart by rigidbody; without gravity it stays
    // in the row.
    Floating(far);
  }
};

TEST_F(RowTest, RaycastFindsTheNearestColliderOnTheMask) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3);
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);
  EXPECT_FALSE(hit.rigidbody);

  // The direction has length 2 here, and the mask drops only layer A, so the trigger is next in
  // line.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, ~(1 << kLayerA)));
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << kLayerB));
  EXPECT_EQ(hit.collider->gameObject().name(), "Far");
  EXPECT_TRUE(hit.rigidbody);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.4f));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));       // nothing behind
}

TEST_F(RowTest, TriggersAreHitAsAsked) {
  RaycastHit hit;
  const int noNear = ~(1 << kLayerA);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, noNear, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "Far");
  // The global setting decides only for calls that name no trigger interaction; the explicit
  // Collide below overrides it.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, noNear));
  EXPECT_EQ(hit.collider->gameObject().name(), "Far");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, noNear, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
}

TEST_F(RowTest, RaycastAllListsEveryHitNearestFirst) {
  std::vector<std::string> names;
  for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {0, 0, 1})) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Zone", "Far"}));
  // A length of 5 reaches the faces at 1.5 and 3.5 but not the one at 5.5.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 5).size(), 2u);
}

TEST_F(RowTest, OverlapSphereWithMasksAndTriggers) {
  // From z 4 the facing sides of "Near" (2.5) and "Far" (5.5) are both 1.5 away: a radius of 2.2
  // reaches them, 1.4 does not.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4}, 2.2f)), (std::vector<std::string>{"Far", "Near", "Zone"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4}, 1.4f)), (std::vector<std::string>{"Zone"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4}, 2.2f, 1 << kLayerB)), (std::vector<std::string>{"Far"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4}, 2.2f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Far", "Near"}));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 2}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({0, 3, 2}, 0.1f));
  // Starts with an empty ref to show that old contents are replaced, not added to.
  std::vector<Ref<Collider>> reused{Ref<Collider>()};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 2}, 0.1f, reused), 1);
  EXPECT_EQ(Names(reused), (std::vector<std::string>{"Near"}));
}

TEST_F(RowTest, SphereCastStopsWhereTheSphereTouches) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, Physics::kAllLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  // The distance is how far the centre travels: the face at 1.5 less the radius 0.5. The hit point
  // lies on the face itself.
  EXPECT_NEAR(hit.distance, 1.0f, 0.02f);
  EXPECT_NEAR(hit.point.z, 1.5f, 0.02f);
  // A sphere passing beside a box still touches it.
  ASSERT_TRUE(Physics::SphereCast({0.9f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, 1 << kLayerA));
  EXPECT_FALSE(Physics::Raycast({0.9f, 0.6f, 0}, {0, 0, 1}, 100, 1 << kLayerA));
}

TEST_F(QueryTest, TheIgnoreRaycastLayerIsSkippedByDefault) {
  Box("Hidden", {0, 0, 2}).SetLayer(2);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers));
  // The default mask of an overlap query, unlike that of a raycast, includes layer 2.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 1).size(), 1u);
}

TEST_F(QueryTest, QueriesSeeWhatCodeChangedThisFrame) {
  Object& o = Box("Crate", {0, 0, 2});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // created, not stepped yet
  o.transform().SetPosition({0, 10, 2});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  o.transform().SetPosition({0, 0, 2});
  o.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

  // A falling body is found where the last step left it.
  Object& ball = Ball("Ball", {5, 10, 0});
  ball.AddComponent<Rigidbody>();
  // One second of falling, 50 steps of 0.02 s.
  Steps(50);
  const Vec3 p = ball.transform().position();
  EXPECT_LT(p.y, 6);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, p.y + 3, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, p.y + 0.5f, 1e-3);
}

TEST_F(QueryTest, EachColliderOfACompoundBodyIsReportedAsItself) {
  Object& body = Box("Body", {0, 0, 0});
  Floating(body);
  Object& arm = Ball("Arm", {0, 0, 0}, 0.25f);
  // The arm has no Rigidbody of its own, so its collider becomes part of the parent's body; hits
  // must still name the arm's collider, but the parent's rigidbody.
  arm.transform().SetParent(&body.transform());
  arm.transform().SetLocalPosition({3, 0, 0});
  arm.SetLayer(kLayerA);
  Steps(1);
  EXPECT_EQ(Names(Physics::OverlapSphere({3, 0, 0}, 0.5f)), (std::vector<std::string>{"Arm"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), (std::vector<std::string>{"Body"}));
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.5f, 1 << kLayerB).empty());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), arm.GetComponent<SphereCollider>());
  EXPECT_EQ(hit.rigidbody.get(), body.GetComponent<Rigidbody>());
  EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 100, 1 << 0));  // the arm's own layer decides
}

TEST_F(QueryTest, TheLayerMatrixLetsLayersPassThroughEachOther) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "colliding");
    ResetWorld();
    Physics::IgnoreLayerCollision(kLayerA, kLayerB, ignore);
    // Asked with the layers swapped, since the rule holds for both orders.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(kLayerB, kLayerA), ignore);
    Floor().SetLayer(kLayerA);
    Object& zone = Trigger("Zone", {0, 0.5f, 0});
    zone.SetLayer(kLayerA);
    auto& zoneLog = zone.AddComponent<PhysicsRecorder>();
    Object& ball = Ball("Ball", {0, 2, 0});
    ball.SetLayer(kLayerB);
    ball.AddComponent<Rigidbody>();
    Steps(50);
    if (ignore) {
      EXPECT_LT(ball.transform().position().y, -1);
      EXPECT_TRUE(zoneLog.events.empty());
    } else {
      // The floor's top is at y 0, so a ball of radius 0.5 rests with its centre at 0.5, inside
      // the zone.
      EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
      EXPECT_EQ(zoneLog.Count("Enter:Ball"), 1);
    }
  }
}

TEST_F(QueryTest, ChangingTheMatrixOrALayerAppliesToExistingPairs) {
  Floor().SetLayer(kLayerA);
  Object& ball = Ball("Ball", {0, 0.5f, 0});
  ball.SetLayer(kLayerB);
  ball.AddComponent<Rigidbody>();
  Steps(20);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  // The ball already rests on the floor, so the contact they have must be dropped for it to fall.
  Physics::IgnoreLayerCollision(kLayerA, kLayerB);
  Steps(20);
  EXPECT_LT(ball.transform().position().y, 0);
  Physics::IgnoreLayerCollision(kLayerA, kLayerB, false);
  ball.transform().SetPosition({0, 0.5f, 0});
  // Layers A and B collide again by now, so the ball falls only if its new layer is the one looked
  // up.
  ball.SetLayer(kLayerA);
  Physics::IgnoreLayerCollision(kLayerA, kLayerA);
  Steps(20);
  EXPECT_LT(ball.transform().position().y, 0);
}

TEST_F(QueryTest, LayerNames) {
  EXPECT_EQ(Physics::NameToLayer("Default"), 0);
  EXPECT_EQ(Physics::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Physics::NameToLayer("Possessable"), -1);
  EXPECT_EQ(Physics::NameToLayer(""), -1);
  Physics::SetLayerName(8, "Possessable");
  Physics::SetLayerName(12, "Board");
  EXPECT_EQ(Physics::NameToLayer("Possessable"), 8);
  EXPECT_EQ(Physics::LayerToName(12), "Board");
  // Unknown names add no bits: the mask is 256 + 4096.
  EXPECT_EQ(Physics::GetMask({"Possessable", "Board", "Nothing"}), (1 << 8) | (1 << 12));
  // Replaces the whole table, with each name's place in the list as its layer number, so earlier
  // names are gone.
  Physics::SetLayerNames({"Default", "Water"});
  EXPECT_EQ(Physics::NameToLayer("Water"), 1);
  EXPECT_EQ(Physics::NameToLayer("Possessable"), -1);
  EXPECT_EQ(Physics::LayerToName(40), "");
}

}  // namespace
}  // namespace wisp::testing
