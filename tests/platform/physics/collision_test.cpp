/*
 * Drops, overlaps and reshapes colliders in a stepped physics world, then checks where the bodies
 * settle, what the recorders hear and what the queries find. The fixture's helpers make the
 * objects, Steps moves the simulation on, and a PhysicsRecorder on an object keeps its events as
 * strings and its collisions as data. The expected heights rest on the floor's top being at y = 0.
 * Contacts and changed collider fields show up after a step, while bounds are read straight from
 * the collider.
 */
#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, AFallingBallReportsItsImpactOnceWithTheRelativeVelocity) {
  Object& floor = Floor();
  auto& floorLog = floor.AddComponent<PhysicsRecorder>();
  // The ball's bottom is 1.25 m up: it meets the floor after 0.5 s at about 4.9 m/s.
  Object& ball = Ball("Ball", {0, 1.75f, 0});
  Rigidbody& rb = ball.AddComponent<Rigidbody>();
  auto& ballLog = ball.AddComponent<PhysicsRecorder>();
  Steps(100);

  // The whole list is compared, so a bounce that parted the two and let them touch again would
  // fail here. Asserting also ends the test before collisions[0] is read when no impact was heard.
  ASSERT_EQ(ballLog.events, (std::vector<std::string>{"CollisionEnter:Floor"}));
  ASSERT_EQ(floorLog.events, (std::vector<std::string>{"CollisionEnter:Ball"}));
  const Collision& hit = ballLog.collisions[0];
  EXPECT_EQ(hit.collider.get(), floor.GetComponent<BoxCollider>());
  EXPECT_FALSE(hit.rigidbody);  // the floor is static
  // The other side's velocity less one's own: 0 - (-4.9) = 4.9 for the ball, and -4.9 - 0 = -4.9
  // for the floor.
  EXPECT_NEAR(hit.relativeVelocity.y, 4.9f, 0.3f);  // the floor comes up at the ball
  EXPECT_NEAR(hit.relativeVelocity.x, 0, 1e-4);
  ASSERT_GE(hit.contactCount(), 1);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3);  // from the floor towards the ball
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.1f);
  EXPECT_EQ(hit.contacts[0].thisCollider.get(), ball.GetComponent<SphereCollider>());
  EXPECT_GT(hit.impulse.y, 0);

  // The same contact from the floor's side: velocity, normal and impulse change sign.
  const Collision& seen = floorLog.collisions[0];
  EXPECT_EQ(seen.rigidbody.get(), &rb);
  EXPECT_NEAR(seen.relativeVelocity.y, -4.9f, 0.3f);
  EXPECT_NEAR(seen.contacts[0].normal.y, -1, 1e-3);
  EXPECT_LT(seen.impulse.y, 0);

  ball.transform().SetPosition({0, 5, 0});  // lifted off: the contact ends once
  Steps(2);
  EXPECT_EQ(ballLog.events.back(), "CollisionExit:Floor");
  EXPECT_EQ(ballLog.Count("CollisionExit:Floor"), 1);
  EXPECT_EQ(floorLog.Count("CollisionExit:Ball"), 1);
}

TEST_F(CollisionTest, ContactsNeedADynamicBody) {
  Object& floor = Floor();
  auto& log = floor.AddComponent<PhysicsRecorder>();
  // This box and the static one both reach 0.1 m into the floor, but neither they nor the floor
  // are dynamic, so no event may come.
  Object& kin = Box("Kinematic", {0, 0.4f, 0});  // overlapping the floor
  Kinematic(kin);
  Box("Static", {3, 0.4f, 0});
  Steps(3);
  EXPECT_TRUE(log.events.empty());
  // The kinematic box's top is at 0.4 + 0.5 = 0.9 and the crate's underside at 0.95, so it drops
  // 0.05 m onto the box and stays off the floor.
  Object& crate = Box("Crate", {0, 1.45f, 0});  // resting on the kinematic box
  crate.AddComponent<Rigidbody>();
  auto& crateLog = crate.AddComponent<PhysicsRecorder>();
  Steps(10);
  EXPECT_EQ(crateLog.Count("CollisionEnter:Kinematic"), 1);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(CollisionTest, AChildColliderJoinsItsParentsBody) {
  Floor();
  Object& body = Box("Body", {0, 3, 0}, Vec3(0.2f));
  Rigidbody& rb = body.AddComponent<Rigidbody>();
  auto& bodyLog = body.AddComponent<PhysicsRecorder>();
  Object& foot = Box("Foot", {0, 0, 0});
  foot.transform().SetParent(&body.transform());
  // Set after the parenting, so it is an offset from the body: the foot moves to y = 3 - 1 = 2,
  // clear of the floor, before the first step.
  foot.transform().SetLocalPosition({0, -1, 0});
  auto& footLog = foot.AddComponent<PhysicsRecorder>();
  Steps(150);

  EXPECT_EQ(foot.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
  EXPECT_EQ(foot.transform().localPosition(), Vec3(0, -1, 0));  // carried, not simulated apart
  // Half the foot, 0.5, plus the 1 m offset. The body's own small box hangs with its underside at
  // 1.4 and touches nothing.
  EXPECT_NEAR(body.transform().position().y, 1.5f, 0.05f);    // standing on the foot
  EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.05f);
  // The foot's contact reaches the foot and the body's object.
  EXPECT_EQ(footLog.Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(bodyLog.Count("CollisionEnter:Floor"), 1);
  ASSERT_FALSE(bodyLog.collisions.empty());
  EXPECT_EQ(bodyLog.collisions[0].contacts[0].thisCollider.get(), foot.GetComponent<BoxCollider>());
}

TEST_F(CollisionTest, ColliderChangesRebuildTheBody) {
  Floor();
  Object& ball = Ball("Ball", {0, 0.5f, 0});
  ball.AddComponent<Rigidbody>();
  Steps(50);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  ball.GetComponent<SphereCollider>()->SetRadius(1);  // grows: pushed up out of the floor
  Steps(50);
  EXPECT_NEAR(ball.transform().position().y, 1, 0.02f);
  ball.transform().SetLocalScale(Vec3(0.5f));  // the scale shrinks it back
  Steps(50);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.GetComponent<SphereCollider>()->bounds().extents.x, 0.5f, 1e-5);
  // The sphere's centre still settles at its radius, 1 x 0.5 = 0.5, so the object itself ends at
  // 0.5 - 0.25 = 0.25.
  ball.GetComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});  // local units: 0.25 m up
  Steps(50);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);

  Object& wall = Box("Wall", {5, 0.5f, 0});
  EXPECT_TRUE(Physics::Raycast({5, 0.5f, -3}, {0, 0, 1}));
  wall.GetComponent<BoxCollider>()->SetCenter({0, 3, 0});  // a static one moves its shape too
  EXPECT_TRUE(Physics::Raycast({5, 0.5f, -3}, {0, 0, 1}));  // field changes come with the step
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({5, 0.5f, -3}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({5, 3.5f, -3}, {0, 0, 1}));
}

TEST_F(CollisionTest, BoundsFollowShapeAndTransform) {
  Object& o = Box("Crate", {1, 2, 3}, {2, 4, 6});
  auto& box = *o.GetComponent<BoxCollider>();
  box.SetCenter({0, 1, 0});
  // Half sizes 1, 2, 3 become 3, 2, 1. The centre's offset lies along the turning axis, so it is
  // simply added: 2 + 1 = 3.
  o.transform().SetEulerAngles({0, 90, 0});  // x and z swap places
  const Bounds b = box.bounds();
  EXPECT_NEAR(b.center.y, 3, 1e-5);
  EXPECT_NEAR(b.extents.x, 3, 1e-4);
  EXPECT_NEAR(b.extents.y, 2, 1e-4);
  EXPECT_NEAR(b.extents.z, 1, 1e-4);

  auto& capsule = Object::Create("Capsule").AddComponent<CapsuleCollider>();
  capsule.SetDirection(0);
  capsule.transform().SetLocalScale({2, 1, 1});
  EXPECT_NEAR(capsule.bounds().extents.x, 2, 1e-5);  // height 2 × 2 along x
  EXPECT_NEAR(capsule.bounds().extents.y, 0.5f, 1e-5);

  auto& hull = Object::Create("Hull").AddComponent<MeshCollider>();
  hull.SetPrimitive(MeshPrimitive::Cylinder);
  EXPECT_NEAR(hull.bounds().extents.y, 1, 1e-5);
  EXPECT_NEAR(hull.bounds().extents.x, 0.5f, 1e-5);
}

TEST_F(CollisionTest, ACapsuleLiesAlongItsDirection) {
  Floor();
  Object& log = Object::Create("Log");
  log.transform().SetPosition({0, 1, 0});
  auto& capsule = log.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.25f);
  capsule.SetHeight(3);
  capsule.SetDirection(2);
  // Free to turn, the capsule could swing away from the fixed points probed below.
  log.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  Steps(100);
  EXPECT_NEAR(log.transform().position().y, 0.25f, 0.02f);
  // The height includes the round ends, so half of 3 is the full reach. Both probes stay 0.2 m
  // above the floor, which therefore can't answer for the capsule; the second starts at x = 0.35,
  // beyond the radius of 0.25.
  EXPECT_TRUE(Physics::CheckSphere({0, 0.25f, 1.4f}, 0.05f));  // it reaches 1.5 m along z
  EXPECT_FALSE(Physics::CheckSphere({0.4f, 0.25f, 0}, 0.05f));
}

TEST_F(CollisionTest, AConvexHullRestsOnItsFlatSide) {
  Floor();
  Object& o = Object::Create("Wedge");
  o.transform().SetPosition({0, 1, 0});
  auto& hull = o.AddComponent<MeshCollider>();
  // The base lies at local y = 0, so the origin comes to rest at 0 when the hull sits flat. On a
  // sloping side it would be about 0.35 up.
  hull.SetPoints({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 0.5f, 0}});
  o.AddComponent<Rigidbody>();
  Steps(100);
  EXPECT_NEAR(o.transform().position().y, 0, 0.05f);
}

}  // namespace
}  // namespace wisp::testing
