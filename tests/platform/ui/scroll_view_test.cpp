// A scroll view under a finger: a drag moves its content within the content's ends, a tap still
// presses the tile under it, a drag that starts on a tile does not press it, and what lies
// outside the view can be neither pressed nor seen in the UI dump.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_dump.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

// A view 800×600 pixels at (100, 500) holding five tiles 180 high, 200 apart, from its top down:
// tiles 0 to 2 show, 3 and 4 lie below it. The content can move up by 380 pixels at most (the
// last tile's bottom meets the view's).
class ScrollViewTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Object& canvas = MakeCanvas();
    Object& view = MakeRect(canvas, "View", {100, 500, 800, 600});
    view.AddComponent<Image>().color = {1, 1, 1, 0};
    scroller = &view.AddComponent<ScrollView>();
    scroller->inertia = false;
    Object& content = MakeRect(view, "Content", {0, 600, 800, 0});
    content_ = content.GetComponent<RectTransform>();
    scroller->content = content_;
    for (int i = 0; i < 5; ++i)
      tiles.push_back(&MakeButton(content, "Tile " + std::to_string(i), {0, -200.0f * (i + 1) + 20, 800, 180}, &clicks[i]));
  }
  float Scrolled() const { return content_->anchoredPosition.y - 600; }
  static Vec2 At(float y) { return {500, y}; }
  // Centre of tile i on screen, after the content moved up by `scrolled` pixels.
  Vec2 TileCentre(int i) const { return At(1100 - 200.0f * i - 90 + Scrolled()); }
  void DragBy(Vec2 from, float dy, int steps = 4) {
    Down(from);
    for (int s = 1; s <= steps; ++s) Drag(from + Vec2(0, dy * s / steps));
    Up(from + Vec2(0, dy));
  }

  ScrollView* scroller = nullptr;
  std::vector<Button*> tiles;
  int clicks[5] = {0, 0, 0, 0, 0};

 private:
  RectTransform* content_ = nullptr;
};

TEST_F(ScrollViewTest, ATapPressesTheTileUnderItAndOnlyTilesInsideTheView) {
  struct Case {
    int tile;
    bool pressed;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
    SCOPED_TRACE(c.tile);
    Tap(TileCentre(c.tile));
    EXPECT_EQ(clicks[c.tile], c.pressed ? 1 : 0);
  }
  // A finger that wobbles less than the drag threshold still taps.
  Down(TileCentre(1));
  Drag(TileCentre(1) + Vec2(5, scroller->dragThreshold - 6));
  Up(TileCentre(1) + Vec2(5, scroller->dragThreshold - 6));
  EXPECT_EQ(clicks[1], 2);
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollViewTest, ADragMovesTheContentAndPressesNothing) {
  Down(TileCentre(1));
  EXPECT_TRUE(tiles[1]->isPressed());
  Drag(TileCentre(1) + Vec2(0, 60));
  EXPECT_FALSE(tiles[1]->isPressed()) << "the drag took the press from the tile";
  EXPECT_TRUE(scroller->isDragging());
  EXPECT_FLOAT_EQ(Scrolled(), 60) << "the content follows the finger from where it came down";
  Drag(At(1000) + Vec2(80, 0));  // on up, and sideways
  Up(At(1000) + Vec2(80, 0));      // still over the tile it came down on
  EXPECT_FLOAT_EQ(Scrolled(), 1000 - 810);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(clicks[i], 0) << "tile " << i;
  EXPECT_FALSE(scroller->isDragging());
  EXPECT_FLOAT_EQ(tiles[1]->GetComponent<RectTransform>()->screenRect().x, 100) << "no sideways move";
}

TEST_F(ScrollViewTest, TheContentStopsAtItsEnds) {
  struct Case {
    float drag, scrolled;
  };
  // Up by 250, up by 1000 more (stops at 380), down by 100, down by 1000 (back at the top).
  for (const Case c : {Case{250, 250}, Case{1000, 380}, Case{-100, 280}, Case{-1000, 0}}) {
    SCOPED_TRACE(c.drag);
    DragBy(At(800), c.drag, 8);
    EXPECT_NEAR(Scrolled(), c.scrolled, 0.01f);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(clicks[i], 0);
}

TEST_F(ScrollViewTest, ScrolledOutTilesCannotBePressedAndScrolledInOnesCan) {
  const Vec2 whereTile0Was = TileCentre(0);
  DragBy(At(700), 380);
  ASSERT_NEAR(Scrolled(), 380, 0.01f);
  Tap(whereTile0Was + Vec2(0, 380));  // tile 0 is now above the view
  EXPECT_EQ(clicks[0], 0);
  Tap(TileCentre(4));
  EXPECT_EQ(clicks[4], 1);
  Tap(TileCentre(3));
  EXPECT_EQ(clicks[3], 1);
}

TEST_F(ScrollViewTest, ABotCannotPressByNameWhatIsScrolledOut) {
  struct Case {
    const char* name;
    bool pressed;
    const char* reason;
  };
  for (const Case c : {Case{"Tile 2", true, ""}, Case{"Tile 4", false, "button \"Tile 4\" is scrolled out of its view"}}) {
    std::string reason;
    EXPECT_EQ(UI::PressButton(c.name, &reason), c.pressed) << c.name;
    EXPECT_EQ(reason, c.reason);
  }
  DragBy(At(700), 380);
  EXPECT_TRUE(UI::PressButton("Tile 4"));
  EXPECT_FALSE(UI::PressButton("Tile 0"));
  EXPECT_EQ(clicks[4], 1);
  EXPECT_EQ(clicks[0], 0);
}

TEST_F(ScrollViewTest, TheUiDumpListsWhatShowsWithThePartThatShows) {
  DragBy(At(700), 300);  // tile 0 is gone, tile 1 shows its lower 80 pixels, tile 4 its upper 100
  const std::vector<std::string> lines = DumpUiLines();
  auto line = [&](const std::string& tile) {
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find("Content/" + tile + " ") != std::string::npos; });
    return it == lines.end() ? std::string() : *it;
  };
  EXPECT_EQ(line("Tile 0"), "");
  EXPECT_EQ(line("Tile 1"), "ui: Canvas/View/Content/Tile 1 [interactable] 100 1020 900 1100");
  EXPECT_EQ(line("Tile 2"), "ui: Canvas/View/Content/Tile 2 [interactable] 100 820 900 1000");
  EXPECT_EQ(line("Tile 4"), "ui: Canvas/View/Content/Tile 4 [interactable] 100 500 900 600");
}

TEST_F(ScrollViewTest, WithInertiaTheContentGlidesOnAndSlowsDown) {
  scroller->inertia = true;
  Down(At(600));
  for (int s = 1; s <= 5; ++s) Drag(At(600 + 30.0f * s));
  Up(At(750));
  const float released = Scrolled();
  EXPECT_GT(scroller->velocity().y, 0);
  Step(10);
  EXPECT_GT(Scrolled(), released) << "it glides on after the finger left";
  Step(600);
  EXPECT_EQ(scroller->velocity(), Vec2(0)) << "and comes to rest";
  EXPECT_LE(Scrolled(), 380.01f);
  const float rest = Scrolled();
  Step(30);
  EXPECT_EQ(Scrolled(), rest);

  // A finger that stops before it lifts leaves the content where it is.
  Down(At(700));
  for (int s = 1; s <= 5; ++s) Drag(At(700 - 30.0f * s));
  Step(20);  // held still
  Up(At(550));
  const float held = Scrolled();
  Step(30);
  EXPECT_NEAR(Scrolled(), held, 1.0f);
}

}  // namespace
}  // namespace wisp
