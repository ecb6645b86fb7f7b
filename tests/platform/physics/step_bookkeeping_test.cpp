// What the step keeps between frames so that it need not look at every body: stays nobody hears,
// the bodies it writes back and prepares, and the bounds a query needs after a step.
#include "physics_fixture.h"

namespace wisp::testing {
namespace {

using StepBookkeepingTest = PhysicsTest;

TEST_F(StepBookkeepingTest, AListenerAddedToAQuietPairHearsItsNextStay) {
  struct Case {
    const char* listener;  // which object gets the listener
  };
  for (const Case& c : {Case{"Zone"}, Case{"Ball"}}) {
    SCOPED_TRACE(c.listener);
    // A zone with a floating ball resting inside it; neither hears anything at first.
    Object& zone = Trigger("Zone", {0, 0, 0}, Vec3(3));
    Object& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    Floating(ball);
    Steps(3);  // the pair is live and quiet
    Object& listening = std::string(c.listener) == "Zone" ? zone : ball;
    auto& heard = listening.AddComponent<PhysicsRecorder>();
    Steps(2);
    EXPECT_EQ(heard.Count(std::string("Stay:") + (&listening == &zone ? "Ball" : "Zone")), 2);
    SceneManager::Get().DestroyAll();
  }
}

TEST_F(StepBookkeepingTest, AQuietPairWhoseColliderJoinsAListeningBodyIsHeard) {
  Trigger("Zone", {0, 0, 0}, Vec3(3));
  Object& ball = Ball("Ball", {0, 0, 0}, 0.25f);
  Floating(ball);
  Object& other = Object::Create("Listener");
  auto& heard = other.AddComponent<PhysicsRecorder>();
  Steps(3);
  // The ball's collider moves under another body whose object listens: the body hears for it.
  ball.GetComponent<Rigidbody>()->SetEnabled(false);
  Floating(other);
  ball.transform().SetParent(&other.transform());
  Steps(3);
  EXPECT_GE(heard.Count("Stay:Zone"), 1);
}

TEST_F(StepBookkeepingTest, ABodyMovedAndPutToSleepInOneFrameIsWrittenWhereItWasMoved) {
  Object& ball = Ball("Ball", {0, 0, 0});
  Rigidbody& body = Floating(ball);
  Steps(1);
  body.MovePosition({3, 1, 0});
  body.Sleep();
  Steps(1);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_NEAR(ball.transform().position().x, 3, 1e-4);
  EXPECT_NEAR(ball.transform().position().y, 1, 1e-4);
  // Asleep, it stays where its transform says, and code can move it on.
  ball.transform().SetPosition({-2, 0, 0});
  Steps(1);
  EXPECT_TRUE(Physics::CheckSphere({-2, 0, 0}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({3, 1, 0}, 0.1f));
}

// A body takes the place of one destroyed before it; its trigger keeps riding on it, and follows
// it when code moves the body or the trigger.
TEST_F(StepBookkeepingTest, ARiderOfABodyInAGoneBodysPlaceFollowsIt) {
  Object& gone = Ball("Gone", {-5, 0, 0});
  Floating(gone);
  Object& cart = Ball("Cart", {5, 0, 0}, 0.2f);
  Floating(cart);
  Object& sensor = Trigger("Sensor", {5, 0, 0}, Vec3(0.5f));
  sensor.transform().SetParent(&cart.transform());
  Object& zone = Trigger("Zone", {0, 0, 10}, Vec3(2));
  Kinematic(zone);
  auto& heard = zone.AddComponent<PhysicsRecorder>();
  Steps(2);
  Destroy(gone);
  Steps(2);

  cart.transform().SetPosition({0, 0, 10});
  Steps(1);
  EXPECT_EQ(heard.Count("Enter:Sensor"), 1);
  sensor.transform().SetLocalPosition({0, 0, 8});
  Steps(1);
  EXPECT_EQ(heard.Count("Exit:Sensor"), 1);
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 18}, 0.1f));
}

TEST_F(StepBookkeepingTest, QueriesFindAFastBodyAndItsTriggerWhereTheStepLeftThem) {
  Object& ball = Ball("Ball", {0, 0, 0}, 0.2f);
  Rigidbody& body = Floating(ball);
  Object& sensor = Trigger("Sensor", {0, 0, 0}, Vec3(0.2f));
  sensor.transform().SetParent(&ball.transform());
  body.SetVelocity({50, 0, 0});  // a metre a step
  Steps(1);
  const Vec3 at = ball.transform().position();
  ASSERT_GT(at.x, 0.9f);
  const auto found = Physics::OverlapSphere(at, 0.05f);
  EXPECT_EQ(found.size(), 2u);  // the ball and the sensor riding on it
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.05f));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(at + Vec3(0, 5, 0), {0, -1, 0}, hit, 10, Physics::kAllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider.get(), ball.GetComponent<SphereCollider>());
  // A body gone between the step and the query is simply not found.
  body.SetEnabled(false);
  EXPECT_EQ(Physics::OverlapSphere(at, 0.05f, Physics::kAllLayers, QueryTriggerInteraction::Ignore).size(), 1u);
  Steps(1);
  ball.transform().SetPosition({-5, 0, 0});
  Steps(1);
  EXPECT_TRUE(Physics::CheckSphere({-5, 0, 0}, 0.05f));
}

}  // namespace
}  // namespace wisp::testing
