// The UI's pointer pass: what a touch hits, which control it presses and clicks, and what game
// code learns about touches the UI took.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

using testing::UiTest;

class PointerTest : public UiTest {};

// The hit is the last graphic in draw order that contains the point: the highest canvas first,
// then the later sibling, then a child over its parent.
TEST_F(PointerTest, TheTopmostRaycastTargetTakesThePointer) {
  Object& back = MakeCanvas("back", 0);
  Object& front = MakeCanvas("front", 5);
  Object& under = MakeCanvas("under", -1);  // created last but sorted first
  Image& panel = MakeImage(back, "panel", {0, 0, 1080, 1920});
  Image& first = MakeImage(back, "first", {100, 100, 200, 200});
  Image& second = MakeImage(back, "second", {150, 150, 200, 200});  // later sibling: on top
  // Covers 100 to 120 both ways, so the case at (120, 120) lies right on its far corner. Edges
  // count as inside.
  Image& child = MakeImage(first.gameObject(), "child", {0, 0, 20, 20});
  Image& overlay = MakeImage(front, "overlay", {800, 800, 100, 100});
  MakeImage(under, "floor", {0, 0, 1080, 1920});

  struct Case {
    Vec2 at;
    Graphic* expected;
  };
  // The second image starts at 150, so (290, 120) can only reach the first, while (200, 200) lies
  // in both and goes to the second.
  const Case cases[] = {
      {{500, 1500}, &panel}, {{120, 120}, &child},   {{200, 200}, &second},
      {{320, 320}, &second}, {{850, 850}, &overlay}, {{290, 120}, &first},
  };
  for (const Case& c : cases) EXPECT_EQ(UI::Raycast(c.at), c.expected) << c.at.x << "," << c.at.y;

  second.raycastTarget = false;
  EXPECT_EQ(UI::Raycast({200, 200}), &first);
  // The group is put in place before the image's own flag is turned back on, so from then on the
  // group alone lets the point through to the first image.
  second.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  second.raycastTarget = true;
  EXPECT_EQ(UI::Raycast({200, 200}), &first);
  front.SetActive(false);
  EXPECT_EQ(UI::Raycast({850, 850}), &panel);
  // Disabling the canvas component takes out all its graphics, though their objects stay active.
  back.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_NE(UI::Raycast({850, 850}), nullptr);  // the floor of the canvas below
  EXPECT_NE(UI::Raycast({850, 850}), &panel);
}

TEST_F(PointerTest, AButtonClicksWhenTheTouchGoesUpOverIt) {
  Object& canvas = MakeCanvas();
  int clicks = 0, otherClicks = 0;
  Button& play = MakeButton(canvas, "Play", {100, 100, 300, 120}, &clicks);
  MakeButton(canvas, "Other", {100, 400, 300, 120}, &otherClicks);
  // The label inside the button also takes hits, for the button.
  Object& label = MakeRect(play.gameObject(), "Label", {0, 0, 300, 120});
  // The text lies on top of the button's image and is what the touch really hits. The press is
  // passed up to the button above it.
  label.AddComponent<Text>().text = "Play";

  Down({150, 150});
  EXPECT_TRUE(play.isPressed());
  EXPECT_EQ(clicks, 0);
  Up({160, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play.isPressed());

  // A click needs the press and the release on the same button. Play ends at y 220 and Other
  // starts at 400, so this touch begins on one and ends on the other, and neither clicks.
  Down({150, 150});
  Drag({150, 450});  // slides onto the other button
  Up({150, 450});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);

  // Leaving the button does not give up the press. What counts is where the touch is when it goes
  // up.
  Down({150, 450});
  Drag({600, 1200});
  Drag({150, 450});  // slides away and back
  Up({150, 450});
  EXPECT_EQ(otherClicks, 1);

  // Fed by hand because this touch must end in a cancel. It is still over the button, so the
  // position alone would allow a click.
  InputFeed::TouchBegin(0, 150, 150);
  Step();
  InputFeed::TouchCancel(0);
  Step();
  EXPECT_EQ(clicks, 1);  // a canceled touch clicks nothing
}

TEST_F(PointerTest, ButtonsThatAreNotInteractableIgnoreTaps) {
  Object& canvas = MakeCanvas();
  int clicks = 0;
  Button& b = MakeButton(canvas, "Get", {100, 100, 300, 120}, &clicks);
  b.interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);

  // The button's own flag is on again, so only the group holds the click back. Press, called from
  // code, obeys the group too and returns false.
  b.interactable = true;
  CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b.Press());

  group.interactable = true;
  Down({150, 150});
  // Being interactable at the press is not enough: it is checked again at the release.
  b.SetInteractable(false);  // turned off while held
  Up({150, 150});
  EXPECT_EQ(clicks, 0);

  b.interactable = true;
  b.SetEnabled(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  b.SetEnabled(true);
  // Every block is lifted now. This one click shows that the earlier taps were aimed well and were
  // really refused.
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AControlThatIsNotInteractableStillKeepsTheTapFromControlsBehindIt) {
  Object& canvas = MakeCanvas();
  int outerClicks = 0;
  Button& outer = MakeButton(canvas, "Outer", {0, 0, 1080, 1920}, &outerClicks);
  // The inner button is a child of the outer one. The search upwards from the hit graphic must
  // stop at the first control, even one that is not interactable, or the tap would click the outer
  // button.
  Button& inner = MakeButton(outer.gameObject(), "Inner", {100, 100, 200, 200});
  inner.interactable = false;
  Tap({150, 150});
  EXPECT_EQ(outerClicks, 0);
  Tap({600, 600});
  EXPECT_EQ(outerClicks, 1);
}

TEST_F(PointerTest, GameCodeCanTellTouchesTheUiTook) {
  Object& canvas = MakeCanvas();
  MakeButton(canvas, "Pause", {900, 1700, 150, 150});
  MakeImage(canvas, "Hint", {0, 0, 300, 100}).raycastTarget = false;

  // The second argument is the touch's id. Two touches are held together, and each must get its
  // own answer.
  Down({950, 1750}, 0);
  EXPECT_TRUE(UI::IsPointerOverUI(0));
  Down({500, 500}, 1);
  EXPECT_FALSE(UI::IsPointerOverUI(1));
  Drag({50, 50}, 1);  // onto a graphic that takes no hits
  EXPECT_FALSE(UI::IsPointerOverUI(1));
  Drag({500, 500}, 0);  // came down on the UI: still the UI's while held
  EXPECT_TRUE(UI::IsPointerOverUI(0));
  Up({500, 500}, 0);
  EXPECT_TRUE(UI::IsPointerOverUI(0));  // its release frame too
  // The claim lasts through the frame of the release and is gone one step later.
  Step();
  EXPECT_FALSE(UI::IsPointerOverUI(0));
  // Either reason is enough: the touch came down on the UI, or it is over the UI now. Game code
  // that wants only touches begun in the world has to remember where they began.
  Drag({950, 1750}, 1);  // a touch of the world moving over the UI
  EXPECT_TRUE(UI::IsPointerOverUI(1));
  // An id that belongs to no touch is simply not over the UI.
  EXPECT_FALSE(UI::IsPointerOverUI(42));

  InputFeed::MouseMove(950, 1750);  // the mouse hovering
  Step();
  // Without an id the question covers the mouse, even with no button held.
  EXPECT_TRUE(UI::IsPointerOverUI());
}

TEST_F(PointerTest, TheMouseClicksOnceWhateverStandsInForWhat) {
  Object& canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas, "Start", {100, 100, 300, 120}, &clicks);
  // A step follows each event, so the press and the release fall in different frames.
  auto click = [&] {
    InputFeed::MouseDown(0, 150, 150);
    Step();
    InputFeed::MouseUp(0, 150, 150);
    Step();
  };
  click();
  EXPECT_EQ(clicks, 1);
  // From here one mouse click can show up both as a mouse press and as a touch. The button must
  // count it once.
  Input::SetMouseStandsInForTouch(true);
  click();
  EXPECT_EQ(clicks, 2);
  Tap({150, 150});  // a touch also drives the simulated mouse, but clicks once
  EXPECT_EQ(clicks, 3);
  InputFeed::MouseDown(1, 150, 150);  // the right button clicks nothing
  Step();
  InputFeed::MouseUp(1, 150, 150);
  Step();
  EXPECT_EQ(clicks, 3);
}

TEST_F(PointerTest, PressButtonClicksTheActiveInteractableButtonOfThatName) {
  Object& canvas = MakeCanvas();
  int hidden = 0, locked = 0, shown = 0;
  // The hidden and the locked button come before the usable one, so the search may not stop at the
  // first button with the right name.
  Button& a = MakeButton(canvas, "Next", {0, 0, 10, 10}, &hidden);
  a.gameObject().SetActive(false);
  Button& b = MakeButton(canvas, "Next", {0, 0, 10, 10}, &locked);
  b.interactable = false;
  MakeButton(canvas, "Next", {0, 0, 10, 10}, &shown);
  std::string reason;
  EXPECT_TRUE(UI::PressButton("Next", &reason));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden + locked, 0);

  struct Case {
    const char* name;
    const char* reason;
  };
  MakeButton(canvas, "Retry", {0, 0, 10, 10}).interactable = false;
  MakeButton(canvas, "Shop", {0, 0, 10, 10}).gameObject().SetActive(false);
  for (const Case& c :
       {Case{"Retry", "button \"Retry\" is not interactable"}, Case{"Shop", "button \"Shop\" is not active"},
        Case{"Nope", "no button named \"Nope\""}}) {
    // Cleared each time so that a reason left from the case before cannot pass for a new one.
    reason.clear();
    EXPECT_FALSE(UI::PressButton(c.name, &reason));
    EXPECT_EQ(reason, c.reason);
  }
  // The reason is optional and may be left out.
  EXPECT_FALSE(UI::PressButton("Nope"));
}

}  // namespace
}  // namespace wisp
