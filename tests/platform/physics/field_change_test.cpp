// A collider's field changed after the world took it in: the change reaches the world with the
// next step, whichever way it was made and whatever happened to the collider meanwhile.
#include <functional>

#include "physics_fixture.h"
#include "platform/reflect/type_registry.h"

namespace wisp::testing {
namespace {

using FieldChangeTest = PhysicsTest;

constexpr int kHiddenWallLayer = 9;

struct WallChange {
  const char* what;
  std::function<void(Object& wall, Object& spare)> change;
  Vec3 rayFrom;          // a ray along +z that misses the wall as it was
  int layerMask;
  QueryTriggerInteraction triggers;
  bool seenBeforeTheStep;  // queries take the change in at once (something came or went)
  bool hitAfter;
};

void CallEntryPoint(Component& c, const char* type, const char* entryPoint, const Value& v) {
  const MethodInfo* m = TypeRegistry::Get().Find(type)->FindMethod(entryPoint);
  ASSERT_NE(m, nullptr) << entryPoint;
  m->invoke(c, v);
}

TEST_F(FieldChangeTest, AWallsChangeReachesTheWorldWithTheNextStep) {
  constexpr int kAll = Physics::kDefaultRaycastLayers;
  const Vec3 high{0, 2.5f, -3}, low{0, 0.5f, -3};
  const WallChange cases[] = {
      {"grown by code", [](Object& w, Object&) { w.GetComponent<BoxCollider>()->SetSize({1, 5, 1}); }, high, kAll,
       QueryTriggerInteraction::UseGlobal, false, true},
      {"moved up its own object", [](Object& w, Object&) { w.GetComponent<BoxCollider>()->SetCenter({0, 3, 0}); },
       Vec3{0, 3.5f, -3}, kAll, QueryTriggerInteraction::UseGlobal, false, true},
      {"made a trigger by an event list", [](Object& w, Object&) { CallEntryPoint(*w.GetComponent<BoxCollider>(), "BoxCollider", "isTrigger", Value(true)); },
       low, kAll, QueryTriggerInteraction::Ignore, false, false},
      {"put on a layer the ray leaves out", [](Object& w, Object&) { w.SetLayer(kHiddenWallLayer); }, low,
       kAll & ~(1 << kHiddenWallLayer), QueryTriggerInteraction::UseGlobal, false, false},
      // The spare made before it goes: the wall's record moves into the spare's place.
      {"grown, then another collider destroyed",
       [](Object& w, Object& spare) {
         w.GetComponent<BoxCollider>()->SetSize({1, 5, 1});
         SceneManager::Get().DestroyImmediate(spare);
       },
       high, kAll, QueryTriggerInteraction::UseGlobal, true, true},
      {"grown while disabled, then enabled",
       [](Object& w, Object&) {
         auto* box = w.GetComponent<BoxCollider>();
         box->SetEnabled(false);
         box->SetSize({1, 5, 1});
         box->SetEnabled(true);
       },
       high, kAll, QueryTriggerInteraction::UseGlobal, true, true},
  };
  for (const WallChange& c : cases) {
    SCOPED_TRACE(c.what);
    SceneManager::Get().DestroyAll();
    Object& spare = Box("Spare", {9, 0.5f, 0});
    Object& wall = Box("Wall", {0, 0.5f, 0});
    Steps(1);
    const bool hitBefore = Physics::Raycast(c.rayFrom, {0, 0, 1}, 10, c.layerMask, c.triggers);
    c.change(wall, spare);
    EXPECT_EQ(Physics::Raycast(c.rayFrom, {0, 0, 1}, 10, c.layerMask, c.triggers),
              c.seenBeforeTheStep ? c.hitAfter : hitBefore);
    Steps(1);
    EXPECT_EQ(Physics::Raycast(c.rayFrom, {0, 0, 1}, 10, c.layerMask, c.triggers), c.hitAfter);
  }
}

// A change waiting for the step is dropped with its collider, and the changes of the others are
// kept, in whatever order they were made.
TEST_F(FieldChangeTest, ChangesOfAGoneColliderAreDroppedAndTheOthersKept) {
  std::vector<Object*> boxes;
  for (int i = 0; i < 4; ++i) boxes.push_back(&Box("Box", {4.0f * static_cast<float>(i), 0.5f, 0}));
  Steps(1);
  for (int i : {0, 2, 1}) boxes[i]->GetComponent<BoxCollider>()->SetSize({1, 5, 1});
  Destroy(*boxes[0]);
  Steps(2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Physics::Raycast({4.0f * static_cast<float>(i), 2.5f, -3}, {0, 0, 1}, 10), i == 1 || i == 2) << i;
}

// A sleeping ball whose collider shrinks falls to rest on its new size.
TEST_F(FieldChangeTest, ASleepingBallTakesItsNewRadius) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Object& ball = Ball("Ball", {0, 1, 0}, 1);
  Rigidbody& rb = ball.AddComponent<Rigidbody>();
  Steps(150);
  ASSERT_TRUE(rb.IsSleeping());
  ball.GetComponent<SphereCollider>()->SetRadius(0.25f);
  Steps(100);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
}

struct BodyChange {
  const char* what;
  std::function<void(Rigidbody& ball, Object& spare)> change;
  bool falls;  // once the floor under it is gone
};

// A ball asleep on a floor is changed, the floor goes, and the ball falls or stays as its fields
// now say.
TEST_F(FieldChangeTest, ASleepingBodysChangeReachesTheWorldWithTheNextStep) {
  const BodyChange cases[] = {
      {"left alone", [](Rigidbody&, Object&) {}, true},
      {"made kinematic by code", [](Rigidbody& rb, Object&) { rb.SetIsKinematic(true); }, false},
      {"made kinematic by an event list", [](Rigidbody& rb, Object&) { CallEntryPoint(rb, "Rigidbody", "isKinematic", Value(true)); }, false},
      {"freed of gravity by an event list", [](Rigidbody& rb, Object&) { CallEntryPoint(rb, "Rigidbody", "useGravity", Value(false)); }, false},
      {"held in height", [](Rigidbody& rb, Object&) { rb.SetConstraints(RigidbodyConstraints::FreezePositionY); }, false},
      // The spare body made before it goes: the ball's record moves into the spare's place.
      {"made kinematic, then another body destroyed",
       [](Rigidbody& rb, Object& spare) {
         rb.SetIsKinematic(true);
         SceneManager::Get().DestroyImmediate(spare);
       },
       false},
  };
  for (const BodyChange& c : cases) {
    SCOPED_TRACE(c.what);
    SceneManager::Get().DestroyAll();
    Object& spare = Ball("Spare", {20, 5, 0});
    Floating(spare);
    Object& floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    Object& ball = Ball("Ball", {0, 0.5f, 0});
    Rigidbody& rb = ball.AddComponent<Rigidbody>();
    Steps(150);
    ASSERT_TRUE(rb.IsSleeping());
    c.change(rb, spare);
    Steps(1);
    SceneManager::Get().DestroyImmediate(floor);
    rb.WakeUp();
    Steps(30);
    EXPECT_EQ(ball.transform().position().y < 0, c.falls) << ball.transform().position().y;
  }
}

}  // namespace
}  // namespace wisp::testing
