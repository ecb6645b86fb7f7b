// Stays go to whoever hears them now: a listener that joins a zone, a bumper or the cart carrying
// the bumper hears the stays of the steps after, and one that leaves hears no more, while
// listeners coming and going on other objects change nothing.
#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using StayListenerTest = PhysicsTest;

struct ListenerPlace {
  const char* where;
  const char* heardFrom;  // the other side, as the listener hears it
};

TEST_F(StayListenerTest, AListenerHearsStaysWhileItIsThere) {
  const ListenerPlace places[] = {{"Zone", "Bumper"}, {"Bumper", "Zone"}, {"Cart", "Zone"}};
  for (const ListenerPlace& place : places) {
    SCOPED_TRACE(place.where);
    SceneManager::Get().DestroyAll();
    Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    Object& cart = Object::Create("Cart");
    cart.transform().SetPosition({0, 5, 0});
    Kinematic(cart);
    Object& bumper = Ball("Bumper", {0, 0, 0});
    bumper.transform().SetParent(&cart.transform());
    bumper.transform().SetLocalPosition({0, -5, 0});  // inside the zone
    Object& elsewhere = Object::Create("Elsewhere");
    Steps(3);  // nobody hears the pair's stays yet

    Object* at = place.where == std::string("Zone") ? &zone : place.where == std::string("Cart") ? &cart : &bumper;
    auto& listener = at->AddComponent<PhysicsRecorder>();
    Steps(2);
    const std::string stay = std::string("Stay:") + place.heardFrom;
    EXPECT_EQ(listener.Count(stay), 2);

    elsewhere.AddComponent<PhysicsRecorder>();  // a change on another object
    Steps(2);
    EXPECT_EQ(listener.Count(stay), 4);

    Destroy(listener);
    auto& other = elsewhere.AddComponent<PhysicsRecorder>();
    Steps(2);
    EXPECT_TRUE(other.events.empty());
    auto& back = at->AddComponent<PhysicsRecorder>();
    Steps(1);
    EXPECT_EQ(back.events, std::vector<std::string>{stay});
  }
}

// The listener comes in the frame another pair of the zone starts: the new pair is looked at first,
// and the zone's older pair must not stay quiet for it.
TEST_F(StayListenerTest, AListenerComingWithANewPairHearsTheOlderPairToo) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  Object& resting = Ball("Resting", {0, 0, 0}, 0.3f);
  Kinematic(resting);
  Object& coming = Ball("Coming", {0, 10, 0}, 0.3f);
  Kinematic(coming);
  Steps(3);

  auto& listener = zone.AddComponent<PhysicsRecorder>();
  coming.transform().SetPosition({0.5f, 0, 0});
  Steps(3);
  EXPECT_EQ(listener.Count("Enter:Coming"), 1);
  EXPECT_EQ(listener.Count("Stay:Coming"), 2);
  EXPECT_EQ(listener.Count("Stay:Resting"), 3);
}

}  // namespace
}  // namespace wisp::testing
