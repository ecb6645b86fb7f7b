// Pairs whose objects both sleep: Bullet leaves their contact points as they were, so they go on
// touching, step after step, until something wakes, moves or takes away one side, or Bullet lets
// go of a pair whose bounds parted.
#include <array>
#include <functional>

#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using SleepingPairsTest = PhysicsTest;

// Two crates resting on the floor a hand apart, asleep: the first carries a pickup trigger that
// reaches over the second.
struct RestingCrates {
  Object& first;
  Object& second;
  Object& pickup;
  PhysicsRecorder& firstHeard;
  PhysicsRecorder& secondHeard;

  explicit RestingCrates(Object& a, Object& b)
      : first(a),
        second(b),
        pickup(Object::Create("Pickup")),
        firstHeard(first.AddComponent<PhysicsRecorder>()),
        secondHeard(second.AddComponent<PhysicsRecorder>()) {
    first.AddComponent<Rigidbody>();
    second.AddComponent<Rigidbody>();
    pickup.transform().SetParent(&first.transform(), false);
    auto& zone = pickup.AddComponent<SphereCollider>();
    zone.SetIsTrigger(true);
    zone.SetRadius(0.6f);
  }
  Rigidbody& body(Object& o) { return *o.GetComponent<Rigidbody>(); }
  bool asleep() { return body(first).IsSleeping() && body(second).IsSleeping(); }
  void Clear() {
    firstHeard.events.clear();
    secondHeard.events.clear();
  }
};

TEST_F(SleepingPairsTest, PairsOfSleepingObjectsGoOnUntilOneSideIsMovedOrGoes) {
  struct Case {
    const char* what;
    std::function<void(RestingCrates&)> act;
    int steps;
    // What the first crate hears of the second, and the second of the floor, in those steps.
    int staysOfSecond, exitsOfSecond, entersOfSecond, floorExits;
  };
  const Case cases[] = {
      {"nothing happens", [](RestingCrates&) {}, 5, 5, 0, 0, 0},
      {"the second is lifted by code", [](RestingCrates& c) { c.second.transform().SetPosition({0.6f, 3, 0}); }, 2,
       0, 1, 0, 1},
      {"the second is woken by code", [](RestingCrates& c) { c.body(c.second).WakeUp(); }, 3, 3, 0, 0, 0},
      {"the second is destroyed", [](RestingCrates& c) { Destroy(c.second); }, 3, 0, 0, 0, 0},
      {"a third crate drops onto the second", [](RestingCrates&) {
         Object& third = Box("Third", {0.6f, 0.8f, 0}, Vec3(0.5f));
         third.AddComponent<Rigidbody>();
       }, 20, 20, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Floor();
    RestingCrates crates(Box("First", {0, 0.25f, 0}, Vec3(0.5f)), Box("Second", {0.6f, 0.25f, 0}, Vec3(0.5f)));
    for (int i = 0; i < 400 && !crates.asleep(); ++i) Steps(1);
    ASSERT_TRUE(crates.asleep());
    ASSERT_EQ(crates.firstHeard.Count("Enter:Second"), 1);
    crates.Clear();
    c.act(crates);
    Steps(c.steps);
    EXPECT_EQ(crates.firstHeard.Count("Stay:Second"), c.staysOfSecond);
    EXPECT_EQ(crates.firstHeard.Count("Exit:Second"), c.exitsOfSecond);
    EXPECT_EQ(crates.firstHeard.Count("Enter:Second"), c.entersOfSecond);
    EXPECT_EQ(crates.firstHeard.Count("CollisionExit:Floor"), 0);
    if (c.what != std::string("the second is destroyed")) {
      EXPECT_EQ(crates.secondHeard.Count("CollisionExit:Floor"), c.floorExits);
      EXPECT_EQ(crates.secondHeard.Count("Stay:Pickup"), c.staysOfSecond);
    }
    // The pickup rests in the floor all along.
    EXPECT_EQ(crates.firstHeard.Count("Stay:Floor"), c.steps);
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

// The floor changes under crates asleep on it. The pickup, riding on a body, senses at once; a crate
// goes on touching the floor as Bullet last left it while it sleeps, unless Bullet lets go of their
// pair (it does for a rebuilt floor, whose pairs with sleeping crates it does not test), and once
// woken it tells where it stands.
TEST_F(SleepingPairsTest, ACrateAsleepOnAFloorThatChangesTellsItOnceWhenItKnows) {
  // Collision exits, collision enters, trigger exits, trigger enters.
  using Heard = std::array<int, 4>;
  struct Case {
    const char* what;
    std::function<void(Object& floor)> act;
    int pickupStays;  // of the floor, in the three steps before the crates are woken
    Heard first, second;  // of the floor, through the three steps and two more after waking
  };
  const Case cases[] = {
      {"moved away", [](Object& f) { f.transform().SetPosition({0, -20, 0}); }, 0, {1, 0, 1, 0}, {1, 0, 0, 0}},
      {"grown", [](Object& f) { f.GetComponent<BoxCollider>()->SetSize({30, 1, 30}); }, 3, {1, 1, 0, 0}, {1, 1, 0, 0}},
      {"turned into a trigger", [](Object& f) { f.GetComponent<BoxCollider>()->SetIsTrigger(true); }, 2, {0, 0, 0, 2},
       {0, 0, 0, 1}},
      {"disabled", [](Object& f) { f.SetActive(false); }, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  auto heard = [](const PhysicsRecorder& r) {
    return Heard{r.Count("CollisionExit:Floor"), r.Count("CollisionEnter:Floor"), r.Count("Exit:Floor"),
                 r.Count("Enter:Floor")};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& floor = Floor();
    RestingCrates crates(Box("First", {0, 0.25f, 0}, Vec3(0.5f)), Box("Second", {0.6f, 0.25f, 0}, Vec3(0.5f)));
    for (int i = 0; i < 400 && !crates.asleep(); ++i) Steps(1);
    ASSERT_TRUE(crates.asleep());
    crates.Clear();
    c.act(floor);
    Steps(3);
    EXPECT_EQ(crates.firstHeard.Count("Stay:Floor"), c.pickupStays);
    EXPECT_EQ(crates.firstHeard.Count("Stay:Second"), 3);  // the crates' own pair goes on
    crates.body(crates.first).WakeUp();
    crates.body(crates.second).WakeUp();
    Steps(2);
    EXPECT_EQ(heard(crates.firstHeard), c.first);
    EXPECT_EQ(heard(crates.secondHeard), c.second);
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(SleepingPairsTest, ASleepingBodyOfTwoPartsKeepsBothStaysWhileOtherPairsStart) {
  Floor();
  Object& zone = Trigger("Zone", {0, 0.5f, 0}, Vec3(3));
  auto& zoneHeard = zone.AddComponent<PhysicsRecorder>();
  Object& bench = Object::Create("Bench");
  bench.transform().SetPosition({0, 0.25f, 0});
  Rigidbody& body = bench.AddComponent<Rigidbody>();
  for (float x : {-0.4f, 0.4f}) {
    Object& leg = Box(x < 0 ? "Left" : "Right", {x, 0.25f, 0}, Vec3(0.5f));
    leg.transform().SetParent(&bench.transform(), true);
  }
  for (int i = 0; i < 400 && !body.IsSleeping(); ++i) Steps(1);
  ASSERT_TRUE(body.IsSleeping());
  zoneHeard.events.clear();
  // Balls land on the floor far off, one every few steps, starting pairs of their own.
  for (int i = 0; i < 30; ++i) {
    if (i % 5 == 0) Floating(Ball("Ball", {6, 0.2f, 2.0f * static_cast<float>(i / 5)}, 0.25f)).SetUseGravity(true);
    Steps(1);
  }
  EXPECT_EQ(zoneHeard.Count("Stay:Left"), 30);
  EXPECT_EQ(zoneHeard.Count("Stay:Right"), 30);
  EXPECT_EQ(zoneHeard.Count("Exit:Left") + zoneHeard.Count("Exit:Right"), 0);
  bench.transform().SetPosition({0, 10, 0});
  Steps(1);
  EXPECT_EQ(zoneHeard.Count("Exit:Left"), 1);
  EXPECT_EQ(zoneHeard.Count("Exit:Right"), 1);
  Steps(2);
  EXPECT_EQ(zoneHeard.Count("Stay:Left"), 30);
}

}  // namespace
}  // namespace wisp::testing
