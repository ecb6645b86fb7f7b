/*
 * Checks where rects end up on screen, in pixels with the origin at the bottom left. An element's
 * place follows from its anchors, pivot, offset and size within its parent, then from scale and
 * rotation about the pivot, and last from the canvas scale. Two tables of cases cover anchoring
 * and screen sizes, and the other tests cover nesting, turning and setting a place from pixels.
 * The expected numbers rest on a reference screen of 1080×1920, where one canvas unit is one
 * pixel; tests that need another scale set the screen size before making the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

using testing::UiTest;

// Compares within a thousandth of a pixel, as the layout is worked out in floats.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

struct LayoutCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect expected;  // pixels on the 1080×1920 reference screen
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The size is the span between the anchors plus sizeDelta. The pivot point is placed at
// anchoredPosition from the matching point between the anchors, and the rect extends around it.
TEST_P(RectLayoutTest, AnchorsPivotAndOffsetsPlaceTheRectInItsCanvas) {
  const LayoutCase& c = GetParam();
  Object& canvas = MakeCanvas();
  Object& o = MakeRect(canvas, "element", {});
  RectTransform& rt = *o.GetComponent<RectTransform>();
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.anchoredPosition;
  rt.sizeDelta = c.sizeDelta;
  ExpectRect(rt.screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

// In stretchedWithMargins the anchors span the whole canvas, so the size is 1080 - 20 by 1920 -
// 40, centred, which leaves margins of 10 and 20. In pivotShiftsTheOffsetPoint the pivot is the
// right edge, at 0.5 × 1080 = 540, so a width of 200 starts at 340. In partialStretch half of 1080
// gives a width of 540 from 270.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
        LayoutCase{
            "stretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
        LayoutCase{"bottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {200, 100}, {30, 40, 200, 100}},
        LayoutCase{"topRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860, 100, 50}},
        LayoutCase{
            "topBarStretchedAcross", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        LayoutCase{"pivotShiftsTheOffsetPoint",
                   {0.5f, 0},
                   {0.5f, 0},
                   {1, 0},
                   {0, 100},
                   {200, 80},
                   {340, 100, 200, 80}},
        LayoutCase{"partialStretch",
                   {0.25f, 0.5f},
                   {0.75f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 60},
                   {270, 930, 540, 60}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(UiTest, NestedRectsLayOutInsideTheirParents) {
  Object& canvas = MakeCanvas();
  Object& panel = MakeRect(canvas, "panel", {100, 200, 400, 600});
  Object& inner = MakeRect(panel, "inner", {});
  RectTransform& in = *inner.GetComponent<RectTransform>();
  in.anchorMin = {0, 0};
  in.anchorMax = {1, 1};
  in.sizeDelta = {-20, -20};  // 10 units of margin all round
  in.pivot = {0.5f, 0.5f};
  Object& dot = MakeRect(inner, "dot", {5, 5, 10, 10});
  // A plain object without a RectTransform fills its parent: its child is placed as if directly
  // under the panel.
  Object& group = Object::Create("group");
  // The group has only a plain transform, yet must not break the chain of rects between the tag
  // and the panel.
  group.transform().SetParent(&panel.transform(), false);
  Object& tag = MakeRect(group, "tag", {0, 0, 50, 50});

  ExpectRect(panel.GetComponent<RectTransform>()->screenRect(), 100, 200, 400, 600);
  // The panel's (100, 200) plus the margin of 10, and its size less 20. The dot then adds its own
  // 5 to that corner.
  ExpectRect(in.screenRect(), 110, 210, 380, 580);
  ExpectRect(dot.GetComponent<RectTransform>()->screenRect(), 115, 215, 10, 10);
  ExpectRect(tag.GetComponent<RectTransform>()->screenRect(), 100, 200, 50, 50);
}

TEST_F(UiTest, ScaleAndTurnApplyAboutThePivotAndCarryToChildren) {
  Object& canvas = MakeCanvas();
  Object& panel = MakeRect(canvas, "panel", {500, 500, 100, 50});
  RectTransform& rt = *panel.GetComponent<RectTransform>();
  // Moving the pivot to the middle would shift the rect by half its size, so the offset is changed
  // along with it: 500 + 50 and 500 + 25.
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {550, 525};  // pivot stays at the same place as before
  panel.transform().SetLocalScale({2, 2, 1});
  // Doubling about the centre (550, 525) moves the bottom-left corner to (450, 475). The pivot
  // itself stays put.
  ExpectRect(rt.screenRect(), 450, 475, 200, 100);
  EXPECT_EQ(rt.screenPosition(), Vec2(550, 525));

  // A quarter turn anticlockwise takes an offset (x, y) to (-y, x). The scaled bottom-left corner
  // at (-100, -50) from the pivot so goes to (50, -100), which is pixel (600, 425).
  panel.transform().SetLocalEulerAngles({0, 0, 90});
  const UiLayout l = rt.layout();
  EXPECT_NEAR(l.rotation(), 90, 1e-3f);
  const auto corners = l.corners();  // bottom-left turns to the bottom-right
  EXPECT_NEAR(corners[0].x, 550 + 50, 1e-3f);
  EXPECT_NEAR(corners[0].y, 525 - 100, 1e-3f);
  // The turned rect covers x 500 to 600 and y 425 to 625, and the unturned one x 450 to 650 and y
  // 475 to 575. Each point lies in just one of them, so a test against the unturned rect would
  // fail both checks.
  EXPECT_TRUE(rt.ContainsScreenPoint({550 + 45, 525 + 90}));   // inside the turned rect
  EXPECT_FALSE(rt.ContainsScreenPoint({550 + 90, 525 + 10}));  // inside the unturned one only

  Object& child = MakeRect(panel, "child", {0, 0, 10, 10});  // at the panel's bottom-left corner
  // The child's pivot sits on the panel's bottom-left corner, so it travels with that corner to
  // (600, 425).
  EXPECT_NEAR(child.GetComponent<RectTransform>()->screenPosition().x, 600, 1e-3f);
  EXPECT_NEAR(child.GetComponent<RectTransform>()->screenPosition().y, 425, 1e-3f);
}

struct ScaleCase {
  int width, height;
  // 0 scales by the screen's width, 1 by its height, and values between blend the two.
  float match;
  float scale;
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, CanvasUnitsScaleWithTheScreen) {
  const ScaleCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  Object& canvasObject = MakeCanvas();
  Canvas& canvas = *canvasObject.GetComponent<Canvas>();
  canvas.matchWidthOrHeight = c.match;
  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
  // The size is in canvas units, so a larger scale means fewer units across the same screen.
  EXPECT_NEAR(canvas.size().x, c.width / c.scale, 1e-2f);

  // A button of 200×100 units anchored at the top right, 20 units in from both edges.
  Object& o = MakeRect(canvasObject, "corner", {-20, -20, 200, 100});
  RectTransform& rt = *o.GetComponent<RectTransform>();
  // With the pivot at the top right, the offset of -20 moves the rect's far corner inwards. Its
  // left edge is then 20 + 200 = 220 units from the right of the screen, and its bottom 120 from
  // the top.
  rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(1);
  ExpectRect(rt.screenRect(), c.width - 220 * c.scale, c.height - 120 * c.scale, 200 * c.scale,
             100 * c.scale);
}

// On 1080×2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25, so match decides
// which is used. On 2160×1920 the ratios are 2 and 1, and halfway between them is the square root
// of 2, not 1.5: the blend multiplies and does not average.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{540, 960, 0, 0.5f},
                                           ScaleCase{540, 960, 1, 0.5f}, ScaleCase{1080, 2400, 0, 1},
                                           ScaleCase{1080, 2400, 1, 1.25f},
                                           ScaleCase{2160, 1920, 0.5f, std::sqrt(2.0f)}));

TEST_F(UiTest, ScreenPositionsAndSizesCanBeSetInsideScaledParents) {
  Screen::SetSize(540, 960);  // canvas scale 0.5
  Object& canvas = MakeCanvas();
  Object& panel = MakeRect(canvas, "panel", {100, 100, 600, 600});
  Object& icon = MakeRect(panel, "icon", {0, 0, 40, 40});
  RectTransform& rt = *icon.GetComponent<RectTransform>();
  // Anchors and pivot in the middle make anchoredPosition the distance between the two centres.
  rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0.5f);

  rt.SetScreenPosition({300, 400});
  EXPECT_NEAR(rt.screenPosition().x, 300, 1e-3f);
  EXPECT_NEAR(rt.screenPosition().y, 400, 1e-3f);
  // Pixel 300 is unit 600; the panel's centre is at unit 400.
  EXPECT_NEAR(rt.anchoredPosition.x, 200, 1e-3f);
  // Pixel 400 is unit 800, and the panel's centre is at unit 400 in height too.
  EXPECT_NEAR(rt.anchoredPosition.y, 400, 1e-3f);

  RectTransform& bar = *MakeRect(panel, "bar", {}).GetComponent<RectTransform>();
  bar.anchorMin = {0.25f, 0};
  bar.anchorMax = {0.75f, 0};
  // The anchors already span half of the panel's 600 units. To reach 500, sizeDelta has to supply
  // the other 200.
  bar.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
  EXPECT_NEAR(bar.rectSize().x, 500, 1e-3f);
  EXPECT_NEAR(bar.sizeDelta.x, 200, 1e-3f);

  // Moving the icon to the canvas keeps it where it is on screen.
  rt.SetParentKeepingScreenPlace(&canvas.transform());
  EXPECT_NEAR(rt.screenPosition().x, 300, 1e-3f);
  EXPECT_NEAR(rt.screenPosition().y, 400, 1e-3f);
}

}  // namespace
}  // namespace wisp
