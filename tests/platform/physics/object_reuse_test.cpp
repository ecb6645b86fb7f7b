// Bodies and colliders made and destroyed in waves, as a level spawns and collects coins: the room
// a gone object leaves is taken by the next ones, and nothing of a gone object still acts. Shapes
// changed again and again, bodies rebuilt again and again, and whole scenes torn down and built
// anew work as the first time.
#include <algorithm>
#include <functional>

#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using ObjectReuseTest = PhysicsTest;

constexpr float kBallRadius = 0.2f;
constexpr int kPerWave = 12;

// A coin-like pickup: a small ball body with a larger trigger zone on a child.
Object& Pickup(const std::string& name, const Vec3& at) {
  Object& o = Object::Create(name);
  o.transform().SetPosition(at);
  o.AddComponent<Rigidbody>();
  o.AddComponent<SphereCollider>().SetRadius(kBallRadius);
  Object& zone = Object::Create(name + " Zone");
  zone.transform().SetParent(&o.transform(), false);
  SphereCollider& sense = zone.AddComponent<SphereCollider>();
  sense.SetRadius(0.5f);
  sense.SetIsTrigger(true);
  return o;
}

std::string PickupName(int wave, int i) { return "W" + std::to_string(wave) + " P" + std::to_string(i); }
// Where a wave's pickups fall, in a row across the floor.
Vec3 PickupSpot(int i, float y) { return {1.2f * static_cast<float>(i) - 6.6f, y, 0}; }

// Names of the colliders' objects a sphere overlaps.
std::vector<std::string> NamesIn(const Vec3& center, float radius) {
  std::vector<std::string> out;
  for (const Ref<Collider>& c : Physics::OverlapSphere(center, radius))
    if (c) out.push_back(c->gameObject().name());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ObjectReuseTest, WavesOfPickupsOnTheSameSpotEachActAlone) {
  enum class Leave { Destroyed, Deactivated, ComponentsDisabled, SceneTornDown };
  struct Case {
    const char* name;
    Leave leave;
    bool nextInSameFrame;  // the next wave is made in the frame the last one leaves
  };
  const Case cases[] = {
      {"destroyed", Leave::Destroyed, false},
      {"destroyed, replaced at once", Leave::Destroyed, true},
      {"deactivated", Leave::Deactivated, false},
      {"components disabled, replaced at once", Leave::ComponentsDisabled, true},
      {"scene torn down", Leave::SceneTornDown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsRecorder* heard = nullptr;
    auto buildGround = [&] {
      Floor();
      Object& sensor = Trigger("Sensor", {0, 0.5f, 0}, {16, 1, 2});
      heard = &sensor.AddComponent<PhysicsRecorder>();
    };
    buildGround();
    std::vector<Object*> wave;
    for (int w = 0; w < 4; ++w) {
      SCOPED_TRACE("wave " + std::to_string(w));
      wave.clear();
      for (int i = 0; i < kPerWave; ++i) wave.push_back(&Pickup(PickupName(w, i), PickupSpot(i, 1)));
      Steps(60);
      for (int i = 0; i < kPerWave; ++i) {
        // Each ball fell on the floor and rests there, sensed once with its zone.
        EXPECT_NEAR(wave[i]->transform().position().y, kBallRadius, 0.02f) << PickupName(w, i);
        EXPECT_EQ(heard->Count("Enter:" + PickupName(w, i)), 1);
        EXPECT_EQ(heard->Count("Enter:" + PickupName(w, i) + " Zone"), 1);
      }
      EXPECT_EQ(NamesIn(PickupSpot(3, kBallRadius), 0.05f),
                (std::vector<std::string>{"Sensor", PickupName(w, 3), PickupName(w, 3) + " Zone"}));
      // The wave leaves.
      for (Object* o : wave) {
        switch (c.leave) {
          case Leave::Destroyed: Destroy(*o); break;
          case Leave::Deactivated: o->SetActive(false); break;
          case Leave::ComponentsDisabled:
            o->GetComponent<Rigidbody>()->SetEnabled(false);
            o->GetComponent<SphereCollider>()->SetEnabled(false);
            o->transform().GetChild(0).gameObject().GetComponent<SphereCollider>()->SetEnabled(false);
            break;
          case Leave::SceneTornDown: break;
        }
      }
      if (c.leave == Leave::SceneTornDown) {
        SceneManager::Get().DestroyAll();
        Steps(1);
        EXPECT_TRUE(NamesIn(PickupSpot(3, kBallRadius), 3).empty());
        buildGround();
        continue;
      }
      if (c.nextInSameFrame) continue;
      heard->events.clear();
      Steps(2);
      // Nothing of the wave is found or heard any more, and nothing else moved in.
      EXPECT_EQ(NamesIn(PickupSpot(3, kBallRadius), 0.05f), (std::vector<std::string>{"Sensor"}));
      EXPECT_TRUE(heard->events.empty()) << heard->events.front();
    }
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(ObjectReuseTest, ShapesChangedOverAndOverStillCarryTheirBody) {
  enum class Kind { Ball, Crate, TwoPartCrate };
  struct Case {
    const char* name;
    Kind kind;
  };
  const Case cases[] = {{"ball", Kind::Ball}, {"crate", Kind::Crate}, {"two-part crate", Kind::TwoPartCrate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Floor();
    Object& thing = Object::Create("Thing");
    thing.transform().SetPosition({0, 2, 0});
    thing.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    std::vector<Collider*> parts;
    switch (c.kind) {
      case Kind::Ball: parts.push_back(&thing.AddComponent<SphereCollider>()); break;
      case Kind::Crate: parts.push_back(&thing.AddComponent<BoxCollider>()); break;
      case Kind::TwoPartCrate:
        for (float x : {-0.5f, 0.5f}) {
          Object& part = Object::Create("Part");
          part.transform().SetParent(&thing.transform(), false);
          part.transform().SetLocalPosition({x, 0, 0});
          parts.push_back(&part.AddComponent<BoxCollider>());
        }
        break;
    }
    const float x = c.kind == Kind::TwoPartCrate ? 0.5f : 0.0f;  // a point inside a part
    for (int round = 0; round < 6; ++round) {
      const float half = round % 2 ? 0.6f : 0.3f;  // grows and shrinks, round after round
      SCOPED_TRACE("half size " + std::to_string(half));
      for (Collider* part : parts) {
        if (auto* ball = dynamic_cast<SphereCollider*>(part)) ball->SetRadius(half);
        if (auto* box = dynamic_cast<BoxCollider*>(part)) box->SetSize(Vec3(2 * half));
      }
      Steps(60);
      // It rests on the floor at its new height, and queries see its new size.
      EXPECT_NEAR(thing.transform().position().y, half, 0.03f);
      EXPECT_TRUE(Physics::CheckSphere({x, 2 * half - 0.05f, 0}, 0.01f));
      EXPECT_FALSE(Physics::CheckSphere({x, 2 * half + 0.1f, 0}, 0.01f));
    }
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(ObjectReuseTest, ABodyRebuiltOverAndOverKeepsItsPartsAndItsRider) {
  struct Case {
    const char* name;
    // Changes that rebuild the body; gives the body it leaves.
    std::function<Rigidbody&(Rigidbody& body, Object& thing, Object& extra)> rebuild;
  };
  const Case cases[] = {
      {"kinematic and back", [](Rigidbody& body, Object&, Object&) -> Rigidbody& {
         body.SetIsKinematic(!body.isKinematic());
         return body;
       }},
      {"a part added and taken away", [](Rigidbody& body, Object&, Object& extra) -> Rigidbody& {
         Collider& part = *extra.GetComponent<BoxCollider>();
         part.SetEnabled(!part.enabled());
         return body;
       }},
      {"its body replaced", [](Rigidbody& body, Object& thing, Object&) -> Rigidbody& {
         body.SetEnabled(false);
         Destroy(body);
         Rigidbody& fresh = thing.AddComponent<Rigidbody>();
         fresh.SetConstraints(RigidbodyConstraints::FreezeRotation);
         return fresh;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Floor();
    Object& thing = Box("Thing", {0, 3, 0}, Vec3(0.5f));
    Rigidbody* body = &thing.AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);  // the stacked parts stay upright
    Object& extra = Object::Create("Extra Part");
    extra.transform().SetParent(&thing.transform(), false);
    extra.transform().SetLocalPosition({0, -0.5f, 0});
    extra.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
    extra.GetComponent<BoxCollider>()->SetEnabled(false);
    Object& rider = Object::Create("Rider");
    rider.transform().SetParent(&thing.transform(), false);
    SphereCollider& sense = rider.AddComponent<SphereCollider>();
    sense.SetRadius(0.3f);
    sense.SetIsTrigger(true);
    auto& riderHeard = rider.AddComponent<PhysicsRecorder>();
    Trigger("Zone", {4, 0.5f, 0}, Vec3(1));
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      body = &c.rebuild(*body, thing, extra);
      // Carried into the zone and back out: its rider senses the zone once each way.
      const size_t before = riderHeard.events.size();
      thing.transform().SetPosition({4, 0.5f, 0});
      Steps(3);
      thing.transform().SetPosition({-4, 3, 0});
      Steps(3);
      const std::vector<std::string> got(riderHeard.events.begin() + static_cast<long>(before), riderHeard.events.end());
      EXPECT_EQ(std::count(got.begin(), got.end(), "Enter:Zone"), 1);
      EXPECT_EQ(std::count(got.begin(), got.end(), "Exit:Zone"), 1);
      if (body->isKinematic()) continue;
      // Dynamic, it falls onto the floor with whatever parts it has.
      Steps(80);
      const bool extraOn = extra.GetComponent<BoxCollider>()->enabled();
      EXPECT_NEAR(thing.transform().position().y, extraOn ? 0.75f : 0.25f, 0.05f);
    }
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(ObjectReuseTest, AColliderJoinsTheBodyItsParentsAreMovedUnder) {
  struct Case {
    const char* name;
    int depth;  // which of the crate's transforms is moved under the body: 0 its own, 1 its parent…
  };
  for (const Case& c : {Case{"the crate itself", 0}, Case{"its parent", 1}, Case{"its grandparent", 2}}) {
    SCOPED_TRACE(c.name);
    // A static zone around a static crate: two static colliders, so the zone hears nothing.
    Object& zone = Trigger("Zone", {5, 0, 0}, Vec3(3));
    auto& heard = zone.AddComponent<PhysicsRecorder>();
    Object& crate = Box("Crate", {5, 0, 0}, Vec3(0.5f));
    std::vector<Transform*> chain{&crate.transform()};
    for (int d = 0; d < c.depth; ++d) {
      Object& above = Object::Create("Above " + std::to_string(d));
      above.transform().SetPosition({5, 0, 0});
      chain.back()->SetParent(&above.transform());
      chain.push_back(&above.transform());
    }
    Object& carrier = Ball("Carrier", {0, 0, 0}, 0.2f);
    Floating(carrier);
    // Moved about by code, the crate stays static.
    for (int i = 0; i < 3; ++i) {
      chain.back()->SetPosition({5, 0.1f * static_cast<float>(i), 0});
      Steps(1);
    }
    EXPECT_EQ(heard.Count("Enter:Crate"), 0);
    // Moved under the body, it is part of it: the zone senses it.
    chain.back()->SetParent(&carrier.transform());
    Steps(2);
    EXPECT_EQ(heard.Count("Enter:Crate"), 1);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), carrier.GetComponent<Rigidbody>());
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(ObjectReuseTest, ATriggerPlacedAnewOnAMovingBodyRidesWhereItWasPut) {
  struct Case {
    const char* name;
    std::function<void(Object& sense)> place;  // puts the trigger 5 m ahead of its body
  };
  const Case cases[] = {
      {"its transform moved", [](Object& sense) { sense.transform().SetLocalPosition({0, 0, 5}); }},
      {"its centre moved", [](Object& sense) { sense.GetComponent<SphereCollider>()->SetCenter({0, 0, 5}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& zone = Trigger("Zone", {0.2f, 0, 5}, Vec3(2));
    auto& heard = zone.AddComponent<PhysicsRecorder>();
    Object& body = Ball("Body", {0, 0, 0}, 0.2f);
    Floating(body).SetVelocity({1, 0, 0});  // awake, written back every step
    Object& sense = Object::Create("Sense");
    sense.transform().SetParent(&body.transform(), false);
    SphereCollider& sphere = sense.AddComponent<SphereCollider>();
    sphere.SetRadius(0.3f);
    sphere.SetIsTrigger(true);
    Steps(3);
    c.place(sense);
    Steps(10);  // the body moves 0.2 m along x: the trigger stays in the zone
    EXPECT_EQ(heard.Count("Enter:Sense"), 1);
    EXPECT_EQ(heard.Count("Exit:Sense"), 0);
    EXPECT_TRUE(Physics::CheckSphere(body.transform().position() + Vec3(0, 0, 5), 0.05f));
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

TEST_F(ObjectReuseTest, ContactsMadeAndBrokenByACrowdAreEachReportedOnce) {
  struct Case {
    const char* name;
    std::function<bool(int)> destroyed;  // which of the crowd are destroyed while resting
  };
  const Case cases[] = {
      {"none destroyed", [](int) { return false; }},
      {"every other one destroyed", [](int i) { return i % 2 == 1; }},
      {"the first half destroyed", [](int i) { return i < 30; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Floor();
    std::vector<Object*> crowd;
    std::vector<PhysicsRecorder*> heard;
    for (int i = 0; i < 60; ++i) {
      Object& ball = Ball("Ball " + std::to_string(i), {0.5f * static_cast<float>(i % 10) - 2.5f, 0.4f,
                                                         0.5f * static_cast<float>(i / 10) - 1.5f}, 0.2f);
      ball.AddComponent<Rigidbody>();
      heard.push_back(&ball.AddComponent<PhysicsRecorder>());
      crowd.push_back(&ball);
    }
    Steps(40);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(heard[i]->Count("CollisionEnter:Floor"), 1) << i;
    for (int i = 0; i < 60; ++i)
      if (c.destroyed(i)) Destroy(*crowd[i]);
    Steps(2);
    // Woken, the rest still stand on the floor, in touch with it all along.
    for (int i = 0; i < 60; ++i)
      if (!c.destroyed(i)) crowd[i]->GetComponent<Rigidbody>()->WakeUp();
    Steps(30);
    for (int i = 0; i < 60; ++i) {
      if (c.destroyed(i)) continue;
      EXPECT_NEAR(crowd[i]->transform().position().y, 0.2f, 0.02f) << i;
      EXPECT_EQ(heard[i]->Count("CollisionExit:Floor"), 0) << i;
    }
    // The rest are lifted off the floor by code and fall back onto it.
    for (int i = 0; i < 60; ++i)
      if (!c.destroyed(i)) crowd[i]->transform().SetPosition(crowd[i]->transform().position() + Vec3(0, 2, 0));
    Steps(3);
    for (int i = 0; i < 60; ++i) {
      if (c.destroyed(i)) continue;
      EXPECT_EQ(heard[i]->Count("CollisionExit:Floor"), 1) << i;
      EXPECT_EQ(heard[i]->Count("CollisionEnter:Floor"), 1) << i;
    }
    Steps(60);
    for (int i = 0; i < 60; ++i) {
      if (c.destroyed(i)) continue;
      EXPECT_EQ(heard[i]->Count("CollisionEnter:Floor"), 2) << i;
      EXPECT_NEAR(crowd[i]->transform().position().y, 0.2f, 0.02f) << i;
    }
    SceneManager::Get().DestroyAll();
    Steps(1);
  }
}

}  // namespace
}  // namespace wisp::testing
