/*
 * Puts an on-screen stick on a canvas, moves pointers over it and checks the amount it reports,
 * where its base and knob go, and when it takes or lets go of a finger. MakeStick records each
 * onMove report in the fixture's list, so tests can check both the values and how many there were.
 * A pointer is taken on its press, gives a report per frame while held and a final zero on
 * release, whereas SetIdle and the gesture reset let go silently. The last test wires the same
 * event to a component method through JSON.
 */
#include "platform/input/joystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/gestures.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

using testing::UiTest;

class JoystickTest : public UiTest {
 protected:
  // A stick whose base rests centred at (540, 300), with a knob inside it; radius 100 units.
  Joystick& MakeStick(bool dynamic = true) {
    Object& canvas = MakeCanvas();
    // The rectangle is x, y, width and height: 240 + 600 / 2 = 540 and 100 + 400 / 2 = 300 give
    // the resting centre.
    Object& o = MakeRect(canvas, "Joystick", {240, 100, 600, 400});
    // The stick shows its state through this group's alpha: 0.5 while idle and 1 while held.
    o.AddComponent<CanvasGroup>();
    Joystick& j = o.AddComponent<Joystick>();
    j.dynamic = dynamic;
    Object& base = MakeRect(o, "Base", {});
    RectTransform& b = *base.GetComponent<RectTransform>();
    // With anchors and pivot in the middle, an anchored position of zero is the centre of the
    // parent. That is the rest position for the base and, further down, for the knob.
    b.anchorMin = b.anchorMax = b.pivot = Vec2(0.5f);
    b.sizeDelta = {200, 200};
    // The stick refuses touches that land on UI, so its own picture must not catch the thumb.
    base.AddComponent<Image>().raycastTarget = false;
    Object& knob = MakeRect(base, "Knob", {});
    RectTransform& k = *knob.GetComponent<RectTransform>();
    k.anchorMin = k.anchorMax = k.pivot = Vec2(0.5f);
    j.base = &b;
    j.knob = &k;
    j.onMove.AddListener([this](Vec2 v) { moves.push_back(v); });
    return j;
  }
  std::vector<Vec2> moves;
};

void ExpectVec(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(JoystickTest, AmountFollowsTheThumbUpToTheRadius) {
  Joystick& j = MakeStick();
  struct Case {
    Vec2 drag, amount;
  };
  // Below the radius of 100 the amount is the drag divided by it: (30, 40) gives (0.3, 0.4).
  // Beyond it the direction stays and the length becomes 1: (-300, -400) is 500 long and gives
  // (-0.6, -0.8).
  const Case cases[] = {
      {{50, 0}, {0.5f, 0}},     {{0, 300}, {0, 1}},   {{-300, -400}, {-0.6f, -0.8f}},
      {{30, 40}, {0.3f, 0.4f}}, {{-100, 0}, {-1, 0}}, {{0, 0}, {0, 0}},
  };
  Down({500, 500});
  ASSERT_TRUE(j.isExecuting());
  ExpectVec(j.basePosition(), {500, 500});  // the base came to the thumb
  for (const Case& c : cases) {
    Drag(Vec2(500, 500) + c.drag);
    ExpectVec(j.amount(), c.amount);
    EXPECT_LE(glm::length(j.amount()), 1.0f);
    ExpectVec(moves.back(), c.amount);
  }
  Drag({500 + 300, 500 + 400});
  // The thumb is 500 away and the knob stops at 100 in the same direction, an offset of (60, 80)
  // from the base at (500, 500).
  ExpectVec(j.knobPosition(), {560, 580});  // at the radius, in the thumb's direction
  ExpectVec(j.knob->screenPosition(), {560, 580});
  ExpectVec(j.base->screenPosition(), {500, 500});
}

TEST_F(JoystickTest, TheRadiusIsInCanvasUnits) {
  Screen::SetSize(540, 960);  // half the reference: 100 units are 50 pixels
  Joystick& j = MakeStick();
  EXPECT_FLOAT_EQ(j.radiusPixels(), 50);
  Down({200, 200});
  // 25 pixels at a radius of 50 pixels is half the way.
  Drag({225, 200});
  ExpectVec(j.amount(), {0.5f, 0});
}

TEST_F(JoystickTest, ItReportsEveryFrameWhileHeldAndZeroOnceOnRelease) {
  Joystick& j = MakeStick();
  Down({500, 500});
  Drag({560, 500});
  Step(3);  // held still
  // One report for the press, one for the drag and one for each of the three frames held still.
  EXPECT_EQ(moves.size(), 5u);
  ExpectVec(moves.back(), {0.6f, 0});
  Up({560, 500});
  ASSERT_EQ(moves.size(), 6u);
  ExpectVec(moves.back(), {0, 0});
  EXPECT_FALSE(j.isExecuting());
  Step(3);
  EXPECT_EQ(moves.size(), 6u);
  ExpectVec(j.knob->anchoredPosition, {0, 0});  // back to the centre of the base
  ExpectVec(j.base->screenPosition(), {540, 300});
}

TEST_F(JoystickTest, AFixedStickMeasuresFromWhereItRests) {
  Joystick& j = MakeStick(false);
  // The base stays put, so the press itself already counts: (590 - 540) / 100 = 0.5 without any
  // drag.
  Down({590, 300});
  ExpectVec(j.basePosition(), {540, 300});
  ExpectVec(j.amount(), {0.5f, 0});
}

TEST_F(JoystickTest, ItTakesOnlyTouchesThatAreNotTheUisAndInsideItsArea) {
  Joystick& j = MakeStick();
  // The button goes on the same canvas as the stick, so that it is part of the UI the touch is
  // tested against.
  Object& canvas = j.gameObject().transform().parent()->gameObject();
  MakeButton(canvas, "Pause", {900, 1700, 150, 150});

  Down({950, 1750});  // on the button
  EXPECT_FALSE(j.isExecuting());
  Up({950, 1750});

  // Now a press must start inside the stick's rectangle, x from 240 to 840 and y from 100 to 500.
  // (700, 1000) misses it and (700, 200) is inside.
  j.wholeScreen = false;
  Down({700, 1000}, 1);  // outside its rect
  EXPECT_FALSE(j.isExecuting());
  Up({700, 1000}, 1);
  Down({700, 200}, 2);
  EXPECT_TRUE(j.isExecuting());
  EXPECT_EQ(j.fingerId(), 2);

  // This point lies inside the rectangle too, so it is refused because finger 2 already holds the
  // stick and not because of where it is.
  Down({400, 200}, 3);  // a second finger does not take it over
  EXPECT_EQ(j.fingerId(), 2);
}

TEST_F(JoystickTest, IdleAndTheGestureResetLetGoWithoutReporting) {
  Joystick& j = MakeStick();
  CanvasGroup& look = *j.GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(look.alpha, 0.5f);
  Down({500, 500});
  Drag({560, 500});
  EXPECT_FLOAT_EQ(look.alpha, 1);
  // The count is taken before letting go, so that a closing zero, as a normal release sends it,
  // would be noticed.
  const size_t reported = moves.size();

  j.SetIdle();
  EXPECT_FALSE(j.isExecuting());
  ExpectVec(j.amount(), {0, 0});
  ExpectVec(j.knobPosition(), j.basePosition());
  ExpectVec(j.base->screenPosition(), {540, 300});
  EXPECT_FLOAT_EQ(look.alpha, 0.5f);
  Drag({600, 500});  // the finger still down takes it no more
  Up({600, 500});
  EXPECT_EQ(moves.size(), reported);

  Down({500, 500}, 1);
  EXPECT_TRUE(j.isExecuting());
  const size_t before = moves.size();
  // Resetting all gestures lets go of the stick as well, although the finger is still down. Its
  // later release must not produce a report.
  Gestures::ResetAll();
  EXPECT_FALSE(j.isExecuting());
  Step(2);
  Up({500, 500}, 1);
  EXPECT_EQ(moves.size(), before);

  Down({500, 500}, 4);  // a new touch takes it again
  EXPECT_TRUE(j.isExecuting());
  j.gameObject().SetActive(false);  // hiding it lets go too
  EXPECT_FALSE(j.isExecuting());
  // Finger 4 is still down when the stick comes back, but it has no new press to offer, so the
  // stick stays idle.
  j.gameObject().SetActive(true);
  Step();
  EXPECT_FALSE(j.isExecuting());
}

TEST_F(JoystickTest, TheMouseDrivesItWithoutStandingInForATouch) {
  Joystick& j = MakeStick();
  // The mouse is not set to act as a touch in this test; the stick accepts it as a pointer of its
  // own.
  InputFeed::MouseDown(0, 500, 500);
  Step();
  InputFeed::MouseMove(500, 550);
  Step();
  ExpectVec(j.amount(), {0, 0.5f});
  InputFeed::MouseUp(0, 500, 550);
  Step();
  EXPECT_FALSE(j.isExecuting());
  ExpectVec(moves.back(), {0, 0});
}

// A receiver wired to the stick in content, as levels wire the ghost's movement.
class JoystickTestReceiver : public Component {
 public:
  std::vector<Vec2> received;
  void Steer(Vec2 v) { received.push_back(v); }
};

// Registering the type and its method by name is what lets the JSON below refer to them.
WISP_COMPONENT(JoystickTestReceiver, Component) { t.Method("Steer", &JoystickTestReceiver::Steer); }

TEST_F(JoystickTest, ContentWiresTheAmountToAnEntryPoint) {
  // The "ref" value matches the "id" of the sibling object. This stick has no base or knob and
  // still has to report its amount.
  const Json root = Json::parse(R"({
    "name": "HUD", "components": [{"type": "Canvas"}],
    "children": [
      {"id": "ghost", "name": "Ghost", "components": [{"type": "JoystickTestReceiver"}]},
      {"name": "Stick", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "Joystick", "radius": 200, "onMove": [
          {"target": {"ref": "ghost"}, "component": "JoystickTestReceiver", "method": "Steer"}]}]}
    ]})");
  Prefab prefab("Test/JoystickHud", "joystick_hud.json", root);
  Object* hud = Instantiate(prefab);
  ASSERT_NE(hud, nullptr);
  auto* receiver = hud->GetComponentInChildren<JoystickTestReceiver>();
  ASSERT_NE(receiver, nullptr);
  Down({100, 100});
  Drag({100, 200});
  Up({100, 200});
  // Press, drag and release give one report each. The drag is 100 pixels at a radius of 200, hence
  // 0.5, and the release sends zero.
  ASSERT_EQ(receiver->received.size(), 3u);
  ExpectVec(receiver->received[1], {0, 0.5f});
  ExpectVec(receiver->received[2], {0, 0});
}

}  // namespace
}  // namespace wisp
