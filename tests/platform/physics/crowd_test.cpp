// Big arrivals and departures: hundreds of objects coming into the world in one frame, or leaving
// it in one frame, with the rest of the world touching, triggering and being found as before.
#include <map>

#include "physics_fixture.h"
#include "platform/physics/body_list_world.h"
#include "platform/physics/world.h"

namespace wisp::testing {
namespace {

using CrowdTest = PhysicsTest;
using physics_detail::BodyListWorld;
using physics_detail::PairCacheByProxy;
using physics_detail::World;

// Bullet's own lists agree with what they index: the moving bodies and the pairs of each object.
void ExpectBulletListsConsistent() {
  btDiscreteDynamicsWorld& bullet = World::Get().bullet();
  EXPECT_TRUE(static_cast<BodyListWorld&>(bullet).BodyListConsistent());
  EXPECT_TRUE(static_cast<PairCacheByProxy*>(bullet.getPairCache())->Consistent());
}

std::string Name(const char* kind, int i) { return std::string(kind) + " " + std::to_string(i); }

// What each ball heard, less the stays.
std::map<std::string, std::vector<std::string>> Heard(const std::vector<PhysicsRecorder*>& recorders) {
  std::map<std::string, std::vector<std::string>> heard;
  for (PhysicsRecorder* r : recorders)
    for (const std::string& e : r->events)
      if (e.rfind("Stay:", 0) != 0) heard[r->gameObject().name()].push_back(e);
  return heard;
}

TEST_F(CrowdTest, ObjectsArrivingTogetherTouchAsWhenTheyArriveAFewAtATime) {
  struct Arrival {
    const char* name;
    int perFrame;  // objects made between two frames; 0: all in one frame
  };
  constexpr int kSide = 20, kBalls = 10;
  std::map<std::string, std::vector<std::string>> first;
  for (const Arrival& a : {Arrival{"all in one frame", 0}, Arrival{"fifty a frame", 50}}) {
    SCOPED_TRACE(a.name);
    std::vector<PhysicsRecorder*> recorders;
    for (int b = 0; b < kBalls; ++b) {
      Object& still = Ball(Name("Still", b), {b * 2, 5, -4}, 0.3f);
      Floating(still);
      recorders.push_back(&still.AddComponent<PhysicsRecorder>());
      Trigger(Name("Sensor on still", b), {b * 2, 5, -4}, Vec3(0.2f)).transform().SetParent(&still.transform());
    }
    Steps(1);
    for (PhysicsRecorder* r : recorders) r->gameObject().GetComponent<Rigidbody>()->Sleep();
    Steps(1);
    int made = 0;
    auto arrived = [&] {
      if (a.perFrame > 0 && ++made % a.perFrame == 0) Steps(1);
    };
    // A floor of tiles row by row, a zone above some of them, and balls with a sensor each falling
    // through the zones onto the tiles.
    for (int i = 0; i < kSide * kSide; ++i) {
      Box(Name("Tile", i), {i % kSide, 0, i / kSide}, Vec3(0.9f));
      arrived();
    }
    const auto tileUnder = [&](int ball) { return 7 * ball + 3; };
    const auto above = [&](int ball, float y) {
      const int t = tileUnder(ball);
      return Vec3(t % kSide, y, t / kSide);
    };
    for (int b = 0; b < kBalls; ++b) {
      Trigger(Name("Zone", b), above(b, 1.5f), Vec3(0.9f, 0.4f, 0.9f));
      arrived();
    }
    for (int b = 0; b < kBalls; ++b) {
      Object& ball = Ball(Name("Ball", b), above(b, 3), 0.3f);
      ball.AddComponent<Rigidbody>();
      recorders.push_back(&ball.AddComponent<PhysicsRecorder>());
      Object& sensor = Trigger(Name("Sensor", b), above(b, 3), Vec3(0.2f));
      sensor.transform().SetParent(&ball.transform());
      arrived();
    }
    // Zones arriving around sleeping balls with a sensor each: only the arrival can pair them.
    for (int b = 0; b < kBalls; ++b) {
      Trigger(Name("Hold", b), {b * 2, 5, -4}, Vec3(1));
      arrived();
    }
    Steps(90);
    const auto heard = Heard(recorders);
    for (int b = 0; b < kBalls; ++b) {
      EXPECT_TRUE(recorders[b]->gameObject().GetComponent<Rigidbody>()->IsSleeping());
      const std::vector<std::string>& events = heard.at(Name("Ball", b));
      // The ball and the sensor on its body each go through the zone; then it lands on its tile.
      const std::string zone = Name("Zone", b);
      const std::vector<std::string> expected = {"Enter:" + zone, "Enter:" + zone, "Exit:" + zone, "Exit:" + zone,
                                                 "CollisionEnter:" + Name("Tile", tileUnder(b))};
      EXPECT_EQ(events, expected) << Name("Ball", b);
      Object* ball = &recorders[kBalls + b]->gameObject();
      EXPECT_NEAR(ball->transform().position().y, 0.45f + 0.3f, 0.05f);
    }
    for (int b = 0; b < kBalls; ++b)
      EXPECT_EQ(heard.at(Name("Still", b)), std::vector<std::string>{"Enter:" + Name("Hold", b)}) << Name("Still", b);
    EXPECT_TRUE(Physics::CheckSphere(above(0, 1.5f), 0.05f));  // a zone is found by queries
    ExpectBulletListsConsistent();
    if (first.empty()) first = heard;
    else EXPECT_EQ(heard, first);
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(CrowdTest, ManyObjectsLeavingInOneFrameLeaveTheRestWorking) {
  enum class Leave { Destroyed, CollidersDisabled, BodiesAndCollidersDisabled };
  struct Case {
    const char* name;
    Leave leave;
    int bulletObjectsLeft;  // floor, zone and the kept balls, and bodies left without a collider
  };
  constexpr int kRows = 20, kColumns = 30, kBalls = kRows * kColumns;
  for (const Case& c : {Case{"destroyed", Leave::Destroyed, 2 + kBalls / 2},
                        Case{"colliders disabled", Leave::CollidersDisabled, 2 + kBalls},
                        Case{"bodies and colliders disabled", Leave::BodiesAndCollidersDisabled, 2 + kBalls / 2}}) {
    SCOPED_TRACE(c.name);
    Box("Floor", {kColumns / 2.0f, -0.5f, kRows / 2.0f}, {kColumns + 10.0f, 1, kRows + 10.0f});
    Object& zone = Trigger("Zone", {kColumns / 2.0f, 0.5f, kRows / 2.0f}, {kColumns + 10.0f, 1, kRows + 10.0f});
    auto& zoneHeard = zone.AddComponent<PhysicsRecorder>();
    std::vector<Object*> balls;
    for (int i = 0; i < kBalls; ++i) {
      Object& ball = Ball(Name("Ball", i), {i % kColumns, 0.3f, i / kColumns}, 0.3f);
      ball.AddComponent<Rigidbody>();
      balls.push_back(&ball);
    }
    Steps(10);  // every ball rests on the floor inside the zone
    for (int i = 0; i < kBalls; i += 2) {
      Object& ball = *balls[i];
      switch (c.leave) {
        case Leave::Destroyed: Destroy(ball); break;
        case Leave::CollidersDisabled: ball.GetComponent<SphereCollider>()->SetEnabled(false); break;
        case Leave::BodiesAndCollidersDisabled:
          ball.GetComponent<Rigidbody>()->SetEnabled(false);
          ball.GetComponent<SphereCollider>()->SetEnabled(false);
          break;
      }
    }
    Steps(1);
    zoneHeard.events.clear();
    Steps(1);
    EXPECT_EQ(World::Get().bullet().getNumCollisionObjects(), c.bulletObjectsLeft);
    ExpectBulletListsConsistent();
    for (int i = 0; i < kBalls; ++i) {
      const bool kept = i % 2 == 1;
      ASSERT_EQ(zoneHeard.Count("Stay:" + Name("Ball", i)), kept ? 1 : 0) << Name("Ball", i);
      if (kept) {
        ASSERT_NEAR(balls[i]->transform().position().y, 0.3f, 0.02f) << Name("Ball", i);
      }
    }
    // Where a ball left, a new one falls to the floor and nothing else is found.
    const Vec3 gone(0, 0.3f, 0);
    const auto found = Physics::OverlapSphere(gone, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "Zone");
    Object& dropped = Ball("Dropped", gone + Vec3(0, 2, 0), 0.3f);
    dropped.AddComponent<Rigidbody>();
    auto& droppedHeard = dropped.AddComponent<PhysicsRecorder>();
    Steps(60);
    EXPECT_EQ(droppedHeard.Count("CollisionEnter:Floor"), 1);
    EXPECT_NEAR(dropped.transform().position().y, 0.3f, 0.02f);
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(CrowdTest, ABodyLeavingAndComingBackAsACrowdArrivesStillTouchesAndIsFound) {
  enum class Change { BodyDisabledAndEnabled, ColliderReplaced, MadeKinematicMovedAndQueried };
  struct Case {
    const char* name;
    Change change;
  };
  for (const Case& c : {Case{"body disabled and enabled", Change::BodyDisabledAndEnabled},
                        Case{"collider replaced", Change::ColliderReplaced},
                        Case{"made kinematic, moved and queried", Change::MadeKinematicMovedAndQueried}}) {
    SCOPED_TRACE(c.name);
    Floor();
    Object& ball = Ball("Ball", {0, 2, 0}, 0.3f);
    Rigidbody& body = Floating(ball);
    auto& heard = ball.AddComponent<PhysicsRecorder>();
    Steps(2);
    // Three hundred tiles arrive far away in the frame the ball's body changes.
    for (int i = 0; i < 300; ++i) Box(Name("Tile", i), {100 + i % 20, 0, i / 20}, Vec3(0.9f));
    switch (c.change) {
      case Change::BodyDisabledAndEnabled:
        body.SetEnabled(false);
        body.SetEnabled(true);
        break;
      case Change::ColliderReplaced:
        ball.GetComponent<SphereCollider>()->SetEnabled(false);
        ball.AddComponent<SphereCollider>().SetRadius(0.3f);
        break;
      case Change::MadeKinematicMovedAndQueried:
        body.SetIsKinematic(true);
        ball.transform().SetPosition({5, 2, 0});
        EXPECT_TRUE(Physics::CheckSphere({5, 2, 0}, 0.05f));
        EXPECT_FALSE(Physics::CheckSphere({0, 2, 0}, 0.05f));
        EXPECT_TRUE(Physics::CheckSphere({100, 0, 0}, 0.05f));  // a tile of the crowd
        body.SetIsKinematic(false);
        break;
    }
    Steps(1);
    body.SetVelocity({0, -5, 0});
    Steps(30);
    EXPECT_EQ(heard.Count("CollisionEnter:Floor"), 1);
    EXPECT_TRUE(Physics::CheckSphere({119, 0, 14}, 0.05f));  // the crowd's last tile
    ExpectBulletListsConsistent();
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

}  // namespace
}  // namespace wisp::testing
