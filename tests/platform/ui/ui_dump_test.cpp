// The UI dump: which elements it lists, how it words them and where it says they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_dump.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

using testing::UiTest;

// Builds small canvases, runs one frame and compares the whole UI dump with the expected lines. An
// exact comparison also catches elements that should have been left out and a wrong order. Rects
// are given as position and size, while the dump prints left, bottom, right and top in pixels.
class UiDumpTest : public UiTest {
 protected:
  static Text& MakeLabel(Object& parent, const std::string& name, UiRect r, std::string text) {
    Text& t = MakeRect(parent, name, r).AddComponent<Text>();
    t.text = std::move(text);
    return t;
  }
};

TEST_F(UiDumpTest, ListsVisibleLabelsAndButtonsSortedByPathWithTheirPixelRects) {
  Object& canvas = MakeCanvas("Canvas");
  Object& menu = MakeRect(canvas, "Menu", {0, 0, 1080, 1920});
  Button& play = MakeButton(menu, "startLevelButton", {290, 200, 500, 160});
  MakeLabel(play.gameObject(), "Label", {0, 0, 500, 160}, "Play");
  MakeButton(menu, "achievButton", {40, 40, 120, 120}).interactable = false;
  // The quote and the line break come out escaped, so an element takes one line of the dump
  // whatever its text holds.
  MakeLabel(menu, "levelLabel", {340, 1500, 400, 80}, "Level \"1\"\nof 8");

  Object& locked = MakeRect(menu, "LockedGroup", {0, 0, 1080, 1920});
  locked.AddComponent<CanvasGroup>().interactable = false;
  // The button's own flag stays on; the group above it is what makes the dump say "not
  // interactable".
  MakeButton(locked, "unlockButton", {600, 40, 200, 100});

  // None of these is on screen.
  MakeButton(menu, "hidden", {0, 0, 10, 10}).gameObject().SetActive(false);
  MakeButton(menu, "disabled", {0, 0, 10, 10}).SetEnabled(false);
  MakeLabel(menu, "clear", {0, 0, 10, 10}, "x").color.a = 0;
  Object& faded = MakeRect(menu, "Faded", {0, 0, 1080, 1920});
  faded.AddComponent<CanvasGroup>().alpha = 0;
  MakeLabel(faded, "ghostly", {0, 0, 10, 10}, "boo");
  Object& world = Object::Create("WorldCanvas");
  world.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
  MakeLabel(world, "sign", {0, 0, 10, 10}, "far");

  Step();
  // Paths sort by character code, which puts the capital L of LockedGroup before the small a of
  // achievButton, and a parent before its children. Menu and LockedGroup have no line of their
  // own, as they carry neither text nor button.
  EXPECT_EQ(DumpUiLines(), (std::vector<std::string>{
                               "ui: Canvas/Menu/LockedGroup/unlockButton [not interactable] 600 40 800 140",
                               "ui: Canvas/Menu/achievButton [not interactable] 40 40 160 160",
                               "ui: Canvas/Menu/levelLabel \"Level \\\"1\\\"\\nof 8\" 340 1500 740 1580",
                               "ui: Canvas/Menu/startLevelButton [interactable] 290 200 790 360",
                               "ui: Canvas/Menu/startLevelButton/Label \"Play\" 290 200 790 360",
                           }));
}

TEST_F(UiDumpTest, ScaledAndTurnedElementsReportTheBoundsTheyCoverOnScreen) {
  Object& canvas = MakeCanvas("Canvas");
  Text& title = MakeLabel(canvas, "title", {100, 100, 200, 100}, "Shop");
  // Half of 200 is 100 wide and twice 100 is 200 high, so from (100, 100) it reaches (200, 300).
  title.transform().SetLocalScale({0.5f, 2, 1});  // about the pivot at the bottom left
  Text& turned = MakeLabel(canvas, "turned", {500, 500, 200, 100}, "");
  turned.GetComponent<RectTransform>()->pivot = Vec2(0.5f);
  // With the pivot now in the middle, (600, 550) keeps the element on the same rect, 500 to 700 by
  // 500 to 600. The quarter turn then swaps its sides about that point, giving 550 to 650 by 450
  // to 650.
  turned.GetComponent<RectTransform>()->anchoredPosition = {600, 550};
  turned.transform().SetLocalEulerAngles({0, 0, 90});
  Step();
  EXPECT_EQ(DumpUiLines(), (std::vector<std::string>{
                               "ui: Canvas/title \"Shop\" 100 100 200 300",
                               "ui: Canvas/turned \"\" 550 450 650 650",
                           }));
}

}  // namespace
}  // namespace wisp
