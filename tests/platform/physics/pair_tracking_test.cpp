// Pair tracking across many pairs at once and across sleep: every pair's story told once and in
// a fixed order, triggers riding on sleeping bodies still sensing what comes to them, pairs that
// come back to contacts Bullet kept, and listeners that join while the reports are delivered.
#include <cmath>
#include <functional>
#include <set>

#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using PairTrackingTest = PhysicsTest;

// Writes what its object hears into one log shared by every listener, as "<own>/<Kind>:<other>".
class SharedLog : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }

 private:
  void Note(const char* kind, Collider& other) {
    log->push_back(gameObject().name() + "/" + kind + ":" + other.gameObject().name());
  }
};

// A row of zones and a column of kinematic sweepers passing through all of them.
struct Crowd {
  std::vector<std::string> log;
  std::vector<Rigidbody*> sweepers;
  static constexpr int kZones = 6, kSweepers = 5;

  Crowd() {
    for (int i = 0; i < kZones; ++i) {
      Object& zone = Object::Create("Zone" + std::to_string(i));
      zone.transform().SetPosition({2.0f * static_cast<float>(i), 0, 0});
      auto& box = zone.AddComponent<BoxCollider>();
      box.SetIsTrigger(true);
      box.SetSize(Vec3(1.5f));
      zone.AddComponent<SharedLog>().log = &log;
    }
    for (int i = 0; i < kSweepers; ++i) {
      Object& s = Object::Create("Sweeper" + std::to_string(i));
      s.transform().SetPosition({-2.0f, 0, 3.0f * static_cast<float>(i) - 6});
      s.AddComponent<SphereCollider>().SetRadius(0.3f);
      Rigidbody& rb = s.AddComponent<Rigidbody>();
      rb.SetIsKinematic(true);
      sweepers.push_back(&rb);
    }
  }
  // Each sweeper crosses the row along x; they move through z so that they meet every zone.
  void Move(int step) {
    for (int i = 0; i < kSweepers; ++i) {
      const float t = 0.1f * static_cast<float>(step);
      sweepers[i]->MovePosition({-2.0f + t, 0, 3.0f * static_cast<float>(i) - 6 + 0.5f * std::sin(t)});
    }
  }
};

TEST_F(PairTrackingTest, ManyPairsEachTellTheirStoryOnceInTheSameOrderEveryRun) {
  std::vector<std::string> runs[2];
  for (auto& run : runs) {
    {
      Crowd crowd;
      for (int step = 1; step <= 160; ++step) {
        crowd.Move(step);
        Steps(1);
      }
      run = crowd.log;
    }
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Each zone met the sweepers whose lane crosses it (lanes z −6, −3, 0, 3, 6; zones span z ±0.75):
  // the middle lane, once each, with an enter, stays and an exit.
  const std::vector<std::string>& log = runs[0];
  for (int z = 0; z < Crowd::kZones; ++z) {
    const std::string zone = "Zone" + std::to_string(z) + "/";
    int enters = 0, exits = 0, stays = 0;
    for (const auto& e : log) {
      enters += e == zone + "Enter:Sweeper2";
      exits += e == zone + "Exit:Sweeper2";
      stays += e == zone + "Stay:Sweeper2";
      if (e.find(zone) == 0) {
        EXPECT_NE(e.find("Sweeper2"), std::string::npos) << e;
      }
    }
    EXPECT_EQ(enters, 1) << zone;
    EXPECT_EQ(exits, 1) << zone;
    EXPECT_GT(stays, 5) << zone;
  }
}

TEST_F(PairTrackingTest, ReportsOfOneStepComeInTheOrderTheCollidersWereMade) {
  std::vector<std::string> log;
  std::vector<Object*> zones;
  for (int i = 0; i < 4; ++i) {
    Object& zone = Trigger("Zone" + std::to_string(i), {0, 0, 0}, Vec3(2));
    zone.AddComponent<SharedLog>().log = &log;
    zones.push_back(&zone);
  }
  Object& ball = Ball("Ball", {0, 0, 0}, 0.3f);
  Kinematic(ball);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone0/Enter:Ball", "Zone1/Enter:Ball", "Zone2/Enter:Ball",
                                           "Zone3/Enter:Ball"}));
  // The second zone goes, the third turns solid: their pairs end silently, the others stay.
  log.clear();
  zones[1]->SetActive(false);
  zones[2]->GetComponent<BoxCollider>()->SetIsTrigger(false);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone0/Stay:Ball", "Zone3/Stay:Ball"}));
  log.clear();
  zones[1]->SetActive(true);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone0/Stay:Ball", "Zone3/Stay:Ball", "Zone1/Enter:Ball"}));
}

// A ball at rest on the floor long enough to sleep, with a pickup trigger on a child.
struct SleepingCoin {
  Object& coin;
  Object& pickup;
  PhysicsRecorder& heard;
  explicit SleepingCoin(Object& c)
      : coin(c), pickup(Object::Create("Pickup")), heard(coin.AddComponent<PhysicsRecorder>()) {
    coin.AddComponent<Rigidbody>();
    pickup.transform().SetParent(&coin.transform(), false);
    auto& zone = pickup.AddComponent<SphereCollider>();
    zone.SetIsTrigger(true);
    zone.SetRadius(0.6f);
  }
  Rigidbody& body() { return *coin.GetComponent<Rigidbody>(); }
};

TEST_F(PairTrackingTest, ATriggerOnASleepingBodyKeepsItsStaysAndSensesWhatComesToIt) {
  Floor();
  Object& zone = Trigger("Zone", {0, 0.5f, 0}, Vec3(3));
  SleepingCoin coin(Ball("Coin", {0, 0.25f, 0}, 0.25f));
  for (int i = 0; i < 300 && !coin.body().IsSleeping(); ++i) Steps(1);
  ASSERT_TRUE(coin.body().IsSleeping());
  // Asleep inside the zone: the stays go on, for the body and for its pickup trigger.
  coin.heard.events.clear();
  Steps(3);
  EXPECT_EQ(coin.heard.Count("Stay:Zone"), 6);
  EXPECT_EQ(coin.heard.Count("Stay:Floor"), 3);

  struct Case {
    const char* what;
    std::function<void()> act;
    const char* heard;
  };
  Object& wall = Box("Wall", {6, 0.5f, 0});
  Object& sign = Trigger("Sign", {-6, 0.5f, 0});
  const Case cases[] = {
      {"a static box placed over the sleeping coin", [&] { wall.transform().SetPosition({0.5f, 0.5f, 0}); }, "Enter:Wall"},
      {"a static trigger placed over it", [&] { sign.transform().SetPosition({-0.5f, 0.5f, 0}); }, "Enter:Sign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(coin.body().IsSleeping());
    coin.heard.events.clear();
    c.act();
    Steps(1);
    EXPECT_EQ(coin.heard.Count(c.heard), 1);
  }
  (void)zone;
}

TEST_F(PairTrackingTest, ATriggerMovedByCodeOnASleepingBodySensesAtOnce) {
  Floor();
  Box("Wall", {2, 0.5f, 0});
  SleepingCoin coin(Ball("Coin", {0, 0.25f, 0}, 0.25f));
  for (int i = 0; i < 300 && !coin.body().IsSleeping(); ++i) Steps(1);
  ASSERT_TRUE(coin.body().IsSleeping());
  coin.heard.events.clear();
  coin.pickup.transform().SetLocalPosition({1.2f, 0, 0});  // the trigger reaches into the wall
  Steps(1);
  EXPECT_EQ(coin.heard.Count("Enter:Wall"), 1);
  coin.pickup.transform().SetLocalPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(coin.heard.Count("Exit:Wall"), 1);
}

TEST_F(PairTrackingTest, ASleepingBodyWokenByAKinematicMoveReportsItsContacts) {
  Floor();
  Object& ball = Ball("Ball", {0, 0.5f, 0});
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  auto& heard = ball.AddComponent<PhysicsRecorder>();
  for (int i = 0; i < 300 && !body.IsSleeping(); ++i) Steps(1);
  ASSERT_TRUE(body.IsSleeping());
  Object& pusher = Box("Pusher", {-3, 0.5f, 0});
  Rigidbody& kinematic = Kinematic(pusher);
  heard.events.clear();
  for (int i = 1; i <= 40 && heard.Count("CollisionEnter:Pusher") == 0; ++i) {
    kinematic.MovePosition({-3 + 0.1f * static_cast<float>(i), 0.5f, 0});
    Steps(1);
  }
  EXPECT_EQ(heard.Count("CollisionEnter:Pusher"), 1);
  EXPECT_FALSE(body.IsSleeping());
  ASSERT_FALSE(heard.collisions.empty());
  EXPECT_GT(heard.collisions.back().relativeVelocity.x, 1.0f);  // the pusher comes at 5 m/s
}

// A row of zones, each with a kinematic ball of its own that is either inside it or out: the
// even ones far off, the odd ones only just out (a gap of 3 cm), where Bullet keeps the pair's
// manifold, emptied of its points, ready for the ball's return.
struct ZoneRow {
  static constexpr int kZones = 8;
  std::vector<std::string> log;
  std::vector<Object*> balls;

  ZoneRow() {
    for (int i = 0; i < kZones; ++i) {
      Object& zone = Object::Create("Zone" + std::to_string(i));
      zone.transform().SetPosition(At(i));
      zone.AddComponent<BoxCollider>().SetIsTrigger(true);
      zone.AddComponent<SharedLog>().log = &log;
    }
    for (int i = 0; i < kZones; ++i) {
      Object& ball = Object::Create("Ball" + std::to_string(i));
      ball.transform().SetPosition(Out(i));
      ball.AddComponent<SphereCollider>().SetRadius(0.25f);
      ball.AddComponent<Rigidbody>().SetIsKinematic(true);
      balls.push_back(&ball);
    }
  }
  static Vec3 At(int i) { return {3.0f * static_cast<float>(i), 0, 0}; }
  static Vec3 Out(int i) { return i % 2 ? At(i) + Vec3(0.78f, 0, 0) : At(i) + Vec3(0, 10, 0); }
  void Place(const std::set<int>& inside) {
    for (int i = 0; i < kZones; ++i) balls[i]->transform().SetPosition(inside.count(i) ? At(i) : Out(i));
  }
  // What the zones hear when the balls inside go from `before` to `after`: zone by zone, in the
  // order they were made.
  static std::vector<std::string> Heard(const std::set<int>& before, const std::set<int>& after) {
    std::vector<std::string> heard;
    for (int i = 0; i < kZones; ++i) {
      const char* kind = before.count(i) ? (after.count(i) ? "Stay" : "Exit") : (after.count(i) ? "Enter" : nullptr);
      if (kind) heard.push_back("Zone" + std::to_string(i) + "/" + kind + ":Ball" + std::to_string(i));
    }
    return heard;
  }
};

TEST_F(PairTrackingTest, PairsEnteringAndLeavingInOneStepReportInTheOrderTheCollidersWereMade) {
  ZoneRow row;
  Steps(1);
  ASSERT_TRUE(row.log.empty());
  // Each step, the balls inside; pairs that end give their places to pairs that start in the
  // same step, and the odd balls come back to pairs Bullet kept from before.
  const std::set<int> steps[] = {{0, 1, 2, 3}, {2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7}, {}, {1, 3, 5, 7},
                                 {0, 2, 4, 6}, {1, 3, 5, 7}, {1, 3, 5, 7}, {3},  {0, 1, 2, 4, 5, 6, 7},
                                 {1, 5},       {1, 3, 5}};
  std::set<int> before;
  for (const std::set<int>& inside : steps) {
    SCOPED_TRACE(::testing::PrintToString(inside));
    row.log.clear();
    row.Place(inside);
    Steps(1);
    EXPECT_EQ(row.log, ZoneRow::Heard(before, inside));
    before = inside;
  }
}

TEST_F(PairTrackingTest, APairWhoseShapesAreRebuiltGoesOnAndEndsOnce) {
  struct Case {
    const char* what;
    std::function<void(Object& zone, Object& ball)> change;
  };
  const Case cases[] = {
      {"the ball grows", [](Object&, Object& ball) { ball.GetComponent<SphereCollider>()->SetRadius(0.4f); }},
      {"the zone grows", [](Object& zone, Object&) { zone.GetComponent<BoxCollider>()->SetSize(Vec3(1.5f)); }},
      {"the ball's body turns dynamic", [](Object&, Object& ball) { ball.GetComponent<Rigidbody>()->SetIsKinematic(false); }},
      {"the zone is scaled", [](Object& zone, Object&) { zone.transform().SetLocalScale(Vec3(1.2f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    Object& zone = Trigger("Zone", {0, 0, 0}, Vec3(1));
    zone.AddComponent<SharedLog>().log = &log;
    Object& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    Floating(ball).SetIsKinematic(true);
    Steps(2);
    c.change(zone, ball);
    Steps(2);
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    ball.transform().SetPosition({0, 10, 0});
    Steps(1);
    ball.transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone/Enter:Ball", "Zone/Stay:Ball", "Zone/Stay:Ball", "Zone/Stay:Ball",
                                             "Zone/Exit:Ball", "Zone/Enter:Ball"}));
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

// Gives another object a listener when something enters its trigger.
class ListenerGiver : public Component {
 public:
  Object* to = nullptr;
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider&) override {
    if (to && !to->GetComponent<SharedLog>()) to->AddComponent<SharedLog>().log = log;
  }
};

TEST_F(PairTrackingTest, AListenerAddedDuringTheReportsHearsTheStaysThatFollowInTheSameStep) {
  struct Case {
    int giver, hearer;  // zones: the one entered this step, the one that gets a listener
    int staysHeardAtOnce;
  };
  for (const Case& c : {Case{0, 2, 1}, Case{2, 0, 0}, Case{1, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << "giver " << c.giver << ", hearer " << c.hearer);
    // Three zones, each with a ball resting in it that nobody hears, but the giver's, which comes.
    std::vector<std::string> log;
    std::vector<Object*> zones;
    for (int i = 0; i < 3; ++i) zones.push_back(&Trigger("Zone" + std::to_string(i), ZoneRow::At(i), Vec3(1)));
    std::vector<Object*> balls;
    for (int i = 0; i < 3; ++i) {
      balls.push_back(&Ball("Ball" + std::to_string(i), i == c.giver ? ZoneRow::Out(0) : ZoneRow::At(i), 0.25f));
      Kinematic(*balls.back());
    }
    auto& giver = zones[c.giver]->AddComponent<ListenerGiver>();
    giver.to = zones[c.hearer];
    giver.log = &log;
    Steps(2);
    balls[c.giver]->transform().SetPosition(ZoneRow::At(c.giver));
    Steps(1);
    const std::string stay = "Zone" + std::to_string(c.hearer) + "/Stay:Ball" + std::to_string(c.hearer);
    EXPECT_EQ(std::count(log.begin(), log.end(), stay), c.staysHeardAtOnce);
    Steps(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), stay), c.staysHeardAtOnce + 1);
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(PairTrackingTest, StepsTakenBeforeTheReportsAreDeliveredAreEachReported) {
  std::vector<std::string> log;
  for (int i = 0; i < 2; ++i) Trigger("Zone" + std::to_string(i), ZoneRow::At(i), Vec3(1)).AddComponent<SharedLog>().log = &log;
  Object& ball = Ball("Ball", ZoneRow::At(0), 0.25f);
  Kinematic(ball);
  Steps(1);
  ASSERT_EQ(log, (std::vector<std::string>{"Zone0/Enter:Ball"}));
  log.clear();
  // A stay waits; then the ball leaves for the second zone, whose pair starts as the first ends.
  Physics::StepWorld();
  ball.transform().SetPosition(ZoneRow::At(1));
  Physics::StepWorld();
  Physics::DeliverReports();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone0/Stay:Ball", "Zone0/Exit:Ball", "Zone1/Enter:Ball"}));
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone1/Stay:Ball"}));
}

}  // namespace
}  // namespace wisp::testing
