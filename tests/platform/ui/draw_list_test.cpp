// What the renderer is given to draw.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

using testing::UiTest;

class DrawListTest : public UiTest {
 protected:
  // Refilled by each BuildDrawList call, so pointers and references into it hold only until the
  // next build.
  UiDrawList list;
  // Gives the item drawn for a graphic, or null when the graphic was left out of the canvas.
  const UiDrawItem* Find(const UiCanvasDraw& c, const Graphic& g) const {
    for (const UiDrawItem& i : c.items)
      if (i.source == &g) return &i;
    return nullptr;
  }
};

// Canvases come by sorting order, so the menu at 0 precedes the HUD at 10 although it was made
// later. Within a canvas a parent comes first, then its children, then its next sibling: A, A1, B.
TEST_F(DrawListTest, CanvasesAndGraphicsComeInDrawOrder) {
  Object& hud = MakeCanvas("HUD", 10);
  Object& menu = MakeCanvas("Menu", 0);
  Image& a = MakeImage(menu, "A", {0, 0, 10, 10});
  Image& a1 = MakeImage(a.gameObject(), "A1", {0, 0, 10, 10});
  Image& b = MakeImage(menu, "B", {0, 0, 10, 10});
  Image& off = MakeImage(menu, "Off", {0, 0, 10, 10});
  off.gameObject().SetActive(false);
  Image& disabled = MakeImage(menu, "Disabled", {0, 0, 10, 10});
  disabled.SetEnabled(false);
  // Full transparency leaves a graphic out just as being inactive or disabled does, so three of
  // the menu's six images remain.
  MakeImage(menu, "Clear", {0, 0, 10, 10}).color.a = 0;
  Image& coin = MakeImage(hud, "Coin", {0, 0, 10, 10});

  UI::BuildDrawList(list);
  ASSERT_EQ(list.canvases.size(), 2u);
  EXPECT_EQ(&list.canvases[0].canvas->gameObject(), &menu);
  ASSERT_EQ(list.canvases[0].items.size(), 3u);
  EXPECT_EQ(list.canvases[0].items[0].source, &a);
  EXPECT_EQ(list.canvases[0].items[1].source, &a1);
  EXPECT_EQ(list.canvases[0].items[2].source, &b);
  ASSERT_EQ(list.canvases[1].items.size(), 1u);
  EXPECT_EQ(list.canvases[1].items[0].source, &coin);

  hud.SetActive(false);
  UI::BuildDrawList(list);  // the same list, refilled
  // One canvas, not three: a build replaces what the list held before.
  EXPECT_EQ(list.canvases.size(), 1u);
}

TEST_F(DrawListTest, ItemsCarryPlacementLookAndText) {
  // Half the 1080×1920 reference size each way. The rects below are given in canvas units and the
  // items come out in pixels, so each length is halved.
  Screen::SetSize(540, 960);  // canvas scale 0.5
  Object& canvas = MakeCanvas();
  Image& bar = MakeImage(canvas, "Bar", {100, 200, 400, 40});
  bar.sprite = "progress";
  bar.imageType = ImageType::Filled;
  bar.fillMethod = FillMethod::Radial360;
  bar.fillOrigin = 2;
  // The setter cuts the amount to 1, while the fields above are written directly.
  bar.SetFillAmount(1.5f);
  EXPECT_EQ(bar.fillAmount, 1);
  bar.SetColor({1, 0, 0, 0.8f});
  CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
  // The group's alpha multiplies that of the graphics under it: 0.8 × 0.5 gives the bar's 0.4, and
  // its red stays 1.
  group.SetAlpha(0.5f);
  Object& labelObject = MakeRect(canvas, "Label", {100, 100, 400, 80});
  labelObject.transform().SetLocalEulerAngles({0, 0, 30});
  Text& label = labelObject.AddComponent<Text>();
  label.SetText("Level 3");
  label.fontSize = 40;
  label.alignment = TextAnchor::MiddleCenter;
  label.bold = true;
  MakeRect(canvas, "Empty", {0, 0, 10, 10}).AddComponent<Text>();  // no text: nothing to draw

  UI::BuildDrawList(list);
  ASSERT_EQ(list.canvases.size(), 1u);
  const UiCanvasDraw& c = list.canvases[0];
  ASSERT_EQ(c.items.size(), 2u);
  const UiDrawItem& b = c.items[0];
  EXPECT_EQ(b.kind, UiDrawKind::Image);
  EXPECT_EQ(b.sprite, "progress");
  EXPECT_EQ(b.imageType, ImageType::Filled);
  EXPECT_EQ(b.fillMethod, FillMethod::Radial360);
  EXPECT_EQ(b.fillOrigin, 2);
  // Units 100, 200, 400 and 40 become pixels 50, 100, 200 and 20.
  EXPECT_FLOAT_EQ(b.rect.x, 50);
  EXPECT_FLOAT_EQ(b.rect.y, 100);
  EXPECT_FLOAT_EQ(b.rect.width, 200);
  EXPECT_FLOAT_EQ(b.rect.height, 20);
  EXPECT_FLOAT_EQ(b.color.a, 0.4f);
  EXPECT_FLOAT_EQ(b.color.r, 1);

  const UiDrawItem& t = c.items[1];
  EXPECT_EQ(t.kind, UiDrawKind::Text);
  EXPECT_EQ(t.text, "Level 3");
  // Text scales with the canvas as well: 40 units are 20 pixels.
  EXPECT_FLOAT_EQ(t.fontSize, 20);
  EXPECT_EQ(t.alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(t.bold);
  EXPECT_NEAR(t.rotation, 30, 1e-3f);
  EXPECT_FLOAT_EQ(t.pivot.x, 50);  // pivot at the bottom left
  EXPECT_FLOAT_EQ(t.pivot.y, 50);
  // Corner 3 is the bottom right. The label is 400 units or 200 pixels wide, so that corner lies
  // 200 pixels from the pivot at 30 degrees, at about (223.2, 150).
  EXPECT_NEAR(t.corners[3].x, 50 + 200 * std::cos(glm::radians(30.0f)), 1e-3f);
  EXPECT_NEAR(t.corners[3].y, 50 + 200 * std::sin(glm::radians(30.0f)), 1e-3f);
}

TEST_F(DrawListTest, ControlsTintTheirGraphicByState) {
  Object& canvas = MakeCanvas();
  Button& b = MakeButton(canvas, "Play", {100, 100, 200, 100});
  Image& look = *b.GetComponent<Image>();
  look.color = {0.5f, 1, 1, 1};
  // Builds the list afresh on every call, so it shows the state of that moment. The colour is
  // returned as a copy and outlives the next build.
  auto drawn = [&] {
    UI::BuildDrawList(list);
    return Find(list.canvases[0], look)->color;
  };
  // At rest the tint changes nothing, so the graphic's own colour comes through.
  EXPECT_EQ(drawn(), (Color{0.5f, 1, 1, 1}));
  Down({150, 150});
  EXPECT_EQ(drawn(), (look.color * b.pressedColor));
  Up({150, 150});
  // Written directly, without the setter, so the tint has to be worked out from the flag when the
  // list is built.
  b.interactable = false;
  EXPECT_EQ(drawn(), (look.color * b.disabledColor));
  EXPECT_EQ(look.color, (Color{0.5f, 1, 1, 1}));  // the colour itself is left for tweens
}

TEST_F(DrawListTest, AnOpenDropdownDrawsItsRowsOnTop) {
  Object& canvas = MakeCanvas();
  Object& o = MakeRect(canvas, "Filter", {100, 1400, 400, 100});
  o.AddComponent<Image>().sprite = "box";
  Dropdown& d = o.AddComponent<Dropdown>();
  d.captionText = &MakeRect(o, "Label", {0, 0, 400, 100}).AddComponent<Text>();
  d.AddOptions({"All", "Achieved"});
  // A later sibling would normally be drawn over the dropdown. Having the rows come after it shows
  // that they go on top of the whole canvas.
  Image& later = MakeImage(canvas, "Later", {0, 0, 10, 10});
  d.Show();
  UI::BuildDrawList(list);
  const auto& items = list.canvases[0].items;
  ASSERT_EQ(items.size(), 3u + 4u);  // box, caption, later, then two rows of box and text
  EXPECT_EQ(items[2].source, &later);
  // Each row's box takes the sprite of the dropdown's own image.
  EXPECT_EQ(items[3].sprite, "box");
  // The rows are as tall as the box, 100 units, and go down from its bottom edge at 1400: the
  // first starts at 1300, the second at 1200.
  EXPECT_FLOAT_EQ(items[3].rect.y, 1300);
  EXPECT_EQ(items[4].text, "All");
  EXPECT_EQ(items[6].text, "Achieved");
  EXPECT_FLOAT_EQ(items[6].rect.y, 1200);
}

TEST_F(DrawListTest, AWorldSpaceCanvasIsPlacedByItsTransform) {
  Object& sign = MakeCanvas("Help");
  sign.GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
  // The rect gives the canvas its size, 4 by 2, in place of the screen's.
  sign.AddComponent<RectTransform>().sizeDelta = {4, 2};
  sign.transform().SetLocalPosition({1, 2, 3});
  MakeImage(sign, "Bubble", {0, 0, 4, 2});
  UI::BuildDrawList(list);
  ASSERT_EQ(list.canvases.size(), 1u);
  EXPECT_TRUE(list.canvases[0].worldSpace);
  // The matrix is stored by columns, so [3] is the translation and [3][2] its z.
  EXPECT_FLOAT_EQ(list.canvases[0].canvasToWorld[3][2], 3);
  // Half the width of 4 to the left of the centre. Positions stay in canvas space, and
  // canvasToWorld carries them into the world.
  EXPECT_FLOAT_EQ(list.canvases[0].items[0].rect.x, -2);  // from the canvas's centre
  EXPECT_EQ(UI::Raycast({540, 960}), nullptr);            // no pointer hits on world canvases
}

}  // namespace
}  // namespace wisp
