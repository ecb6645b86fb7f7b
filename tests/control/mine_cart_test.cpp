/*
 * Checks a cart ride made of two separate motions: the runner travels forward and sinks in world
 * space, while the cart, its child, changes rail and hops in local space. SetUp leaves the level
 * started but the cart idle, and Ride begins the movement. Swipes are called directly on the cart,
 * and canJump is false while a hop is under way.
 */
#include "control/controllable_mine_cart.h"

#include "control/level_fixture.h"

namespace wisp::testing {
namespace {

class MineCartTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    runner = &Object::Create("Runner");
    Object& c = Box("Cart", Vec3(0, 0.5f, 0));
    c.transform().SetParent(&runner->transform(), true);
    Kinematic(c);
    cart = &c.AddComponent<ControllableMineCart>();
    cart->railPositions = {-1.5f, 0, 1.5f};
    cart->forwardParentRunner = runner;
    cart->keepKinematic = true;
    crash = &Object::Create("Sparks");
    crash->SetActive(false);
    cart->collisionParticles = crash;
    StartLevel();
  }
  void Ride() {
    // The joystick is switched on first, so finding it off later shows that the ride hid it.
    joystick->SetActive(true);
    cart->ControlEntity(true);
  }
  // Frames of one physics step each.
  void Seconds(float s) { Steps(static_cast<int>(s / Time::fixedDeltaTime() + 0.5f)); }
  float cartX() const { return cart->transform().localPosition().x; }

  Object* runner = nullptr;
  Object* crash = nullptr;
  ControllableMineCart* cart = nullptr;
};

TEST_F(MineCartTest, TheRideRunsForwardAtConstantSpeedAndKeepsTheJoystickHidden) {
  Seconds(0.5f);
  EXPECT_EQ(runner->transform().position(), Vec3(0));  // idle until controlled
  Ride();
  Stick({1, 0});  // the joystick does not steer a cart
  Seconds(1);
  EXPECT_NEAR(runner->transform().position().z, 1.0f, 1e-3f);
  EXPECT_NEAR(cartX(), 0, 1e-5f);
  EXPECT_FALSE(joystick->activeSelf());
  cart->ControlEntity(false);
  Seconds(1);
  EXPECT_NEAR(runner->transform().position().z, 1.0f, 1e-3f);
}

TEST_F(MineCartTest, SwipesChangeRailWithinTheThreeAndEveryAcceptedSwipeHops) {
  struct Case {
    const char* name;
    int startRail;
    bool right;
    int rail;
  };
  const Case cases[] = {
      {"right from the middle", 1, true, 2},
      {"left from the middle", 1, false, 0},
      {"left on rail 0 hops in place", 0, false, 0},
      {"right on rail 2 hops in place", 2, true, 2},
  };
  Ride();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cart->currentRailIndex = c.startRail;
    // Index and position are set together so that the cart really stands on its start rail, with
    // local y 0 as the height the hop must return to.
    cart->transform().SetLocalPosition(Vec3(cart->railPositions[c.startRail], 0, 0));
    c.right ? cart->OnSwipeRight() : cart->OnSwipeLeft();
    EXPECT_EQ(cart->currentRailIndex, c.rail);
    EXPECT_FALSE(cart->canJump);
    // Six steps into the hop the cart is still high; after sixteen, 0.32 s, it has landed and the
    // lock is released.
    Seconds(0.12f);
    EXPECT_GT(cart->transform().localPosition().y, 0.5f);  // up in the hop's arc
    Seconds(0.2f);
    EXPECT_TRUE(cart->canJump);
    EXPECT_NEAR(cartX(), cart->railPositions[c.rail], 1e-4f);
    EXPECT_NEAR(cart->transform().localPosition().y, 0, 1e-4f);
  }
}

TEST_F(MineCartTest, ASwipeDuringAHopIsIgnoredCompletely) {
  Ride();
  cart->OnSwipeRight();
  Seconds(0.1f);
  cart->OnSwipeLeft();
  cart->OnSwipeRight();
  EXPECT_EQ(cart->currentRailIndex, 2);
  Seconds(0.2f);
  EXPECT_NEAR(cartX(), 1.5f, 1e-4f);
  cart->OnSwipeLeft();  // the lock is over
  EXPECT_EQ(cart->currentRailIndex, 1);
}

// A swipe refused before the ride must not take the hop lock either, or canJump would be false
// here.
TEST_F(MineCartTest, SwipesDoNothingBeforeTheRide) {
  cart->OnSwipeRight();
  EXPECT_EQ(cart->currentRailIndex, 1);
  EXPECT_TRUE(cart->canJump);
}

TEST_F(MineCartTest, ACrashStopsTheCartShowsTheEffectAndSquashesIt) {
  Ride();
  Seconds(0.5f);
  cart->CartCollision();
  // The runner must not move at all after the crash, so its position is taken at once and compared
  // exactly.
  const Vec3 at = runner->transform().position();
  EXPECT_TRUE(crash->activeSelf());
  cart->OnSwipeLeft();
  EXPECT_EQ(cart->currentRailIndex, 1);
  Seconds(0.2f);
  EXPECT_EQ(runner->transform().position(), at);
  EXPECT_NEAR(cart->transform().localScale().z, 0.75f, 1e-4f);
  EXPECT_NEAR(cart->transform().localScale().x, 1, 1e-6f);
}

// The sinking is applied to the runner, at 2 units a second on top of the forward 1. Unlike a
// crash, a fall still lets swipes change the rail.
TEST_F(MineCartTest, AFallKeepsTheCartGoingWhileItSinksTwoUnitsASecond) {
  Ride();
  cart->CartFall();
  Seconds(1);
  EXPECT_NEAR(runner->transform().position().z, 1.0f, 1e-3f);
  EXPECT_NEAR(runner->transform().position().y, -2.0f, 1e-3f);
  cart->OnSwipeRight();
  EXPECT_EQ(cart->currentRailIndex, 2);
}

// The rail index moves from 1 to 2 even though the list holds a single position, so it must not be
// used to read the list unchecked. Without a target the cart keeps x = 0.
TEST_F(MineCartTest, ATrackWithTooFewRailsHopsInPlace) {
  cart->railPositions = {-1.5f};
  Ride();
  cart->OnSwipeRight();
  Seconds(0.4f);
  EXPECT_EQ(cart->currentRailIndex, 2);
  EXPECT_NEAR(cartX(), 0, 1e-5f);
}

}  // namespace
}  // namespace wisp::testing
