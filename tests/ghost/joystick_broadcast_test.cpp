/*
 * Checks how a joystick's moves reach the shared onJoystickMove() list through a
 * JoystickBroadcaster. The tests press and drag on a real stick, then look at what the list's
 * listeners heard and in what order. Since a new broadcaster empties the list, listeners are added
 * after the stick is made, except where that emptying is the thing under test.
 */
#include "ghost/joystick_broadcast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/joystick.h"
#include "platform/ui/ui_fixture.h"

namespace wisp::testing {
namespace {

class JoystickBroadcastTest : public UiTest {
 protected:
  // A whole-screen stick with its broadcaster, radius 100 canvas units (100 pixels here).
  Joystick& MakeStick() {
    Object& canvas = MakeCanvas();
    Object& o = MakeRect(canvas, "Joystick", {0, 0, 1080, 1920});
    Joystick& stick = o.AddComponent<Joystick>();
    stick.onMove.AddListener([this](Vec2) { order.push_back("own"); });
    o.AddComponent<JoystickBroadcaster>();
    return stick;
  }
  std::vector<std::string> order;
};

TEST_F(JoystickBroadcastTest, ItFiresAfterTheJoysticksOwnCallsAndZeroOnRelease) {
  MakeStick();
  std::vector<Vec2> heard;
  onJoystickMove().AddListener([&](Vec2 v) {
    heard.push_back(v);
    order.push_back("broadcast");
  });
  Down({500, 500});
  Drag({500, 550});
  ASSERT_FALSE(heard.empty());
  // The drag covers 50 pixels of a 100 pixel radius, hence 0.5.
  EXPECT_NEAR(heard.back().y, 0.5f, 1e-4f);
  EXPECT_EQ(order[0], "own");
  EXPECT_EQ(order[1], "broadcast");
  Up({500, 550});
  EXPECT_EQ(heard.back(), Vec2(0));
}

TEST_F(JoystickBroadcastTest, ANewJoystickStartsAnEmptyList) {
  int calls = 0;
  onJoystickMove().AddListener([&](Vec2) { ++calls; });
  MakeStick();
  EXPECT_EQ(onJoystickMove().listenerCount(), 0);
  Down({500, 500});
  Drag({560, 500});
  EXPECT_EQ(calls, 0);
}

TEST_F(JoystickBroadcastTest, ABroadcasterElsewhereForwardsAJoystickThatStartsHidden) {
  Object& canvas = MakeCanvas();
  Object& o = MakeRect(canvas, "Joystick", {0, 0, 1080, 1920});
  Joystick& stick = o.AddComponent<Joystick>();
  o.SetActive(false);
  Object& relay = Object::Create("Relay");
  // The relay stays inactive until its joystick is assigned, so the broadcaster first becomes
  // active with the reference in place.
  relay.SetActive(false);
  relay.AddComponent<JoystickBroadcaster>().joystick = &stick;
  relay.SetActive(true);
  std::vector<Vec2> heard;
  onJoystickMove().AddListener([&](Vec2 v) { heard.push_back(v); });
  o.SetActive(true);
  Down({500, 500});
  Drag({400, 500});
  ASSERT_FALSE(heard.empty());
  EXPECT_NEAR(heard.back().x, -1, 1e-4f);
}

TEST_F(JoystickBroadcastTest, ListenersOfDestroyedReceiversAreSkipped) {
  MakeStick();
  Object& receiver = Object::Create("Receiver");
  Component& owner = receiver.AddComponent<JoystickBroadcaster>();  // any component will do as owner
  // Gives the test a fresh list after both broadcasters were added.
  onJoystickMove() = EventListOf<Vec2>();
  int calls = 0;
  onJoystickMove().AddListener([&](Vec2) { ++calls; }, &owner);
  Destroy(receiver);
  // Gives the destruction a frame to take effect before the touch, whose drag would otherwise be
  // heard.
  Step();
  Down({500, 500});
  Drag({560, 500});
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace wisp::testing
