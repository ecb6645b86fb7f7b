// Labels drawn on screen stay inside their rects: a text too long for its button shrinks.
#include <gtest/gtest.h>

#include "platform/render/scene_overlays.h"
#include "platform/render/screenshot.h"
#include "platform/render/text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

struct Ink {
  int inside = 0, outside = 0;
};

// Pixels that differ between the two pictures, inside and outside `r` (widened by `margin`).
Ink Compare(const PixelImage& a, const PixelImage& b, UiRect r, int margin) {
  // Both pictures must have the same size: b is read with a's width and height.
  Ink ink;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      // Pixel rows are stored from the top while y counts from the bottom: in a picture 1920 high,
      // y = 0 reads row 1919 and y = 900 row 1019. Alpha is not compared.
      const size_t i = (static_cast<size_t>(a.height - 1 - y) * a.width + x) * 4;
      if (a.rgba[i] == b.rgba[i] && a.rgba[i + 1] == b.rgba[i + 1] && a.rgba[i + 2] == b.rgba[i + 2]) continue;
      // With x 340, width 400 and margin 2, columns 338 to 741 count as inside.
      const bool in = x >= r.x - margin && x < r.x + r.width + margin && y >= r.y - margin && y < r.y + r.height + margin;
      ++(in ? ink.inside : ink.outside);
    }
  return ink;
}

class LabelFitTest : public testing::UiTest {};

TEST_F(LabelFitTest, ALabelTooLongForItsRectShrinksToFitIt) {
  PixelImage blank;
  std::string error;
  InstallSceneOverlays();
  if (!RenderOffscreen(1080, 1920, blank, error)) GTEST_SKIP() << "no offscreen GL: " << error;
  const UiRect rect{340, 900, 400, 120};
  struct Case {
    const char* text;
  };
  // The second text is too wide for the rect; the third is too tall, as three lines of size 80
  // need about 240 and the rect has 120.
  for (const Case c : {Case{"OK"}, Case{"A LABEL FAR TOO LONG FOR ITS BUTTON"}, Case{"TWO\nLINES\nTOO TALL"}}) {
    SCOPED_TRACE(c.text);
    Object& canvas = MakeCanvas("Canvas");
    Text& label = MakeRect(canvas, "Label", rect).AddComponent<Text>();
    label.text = c.text;
    label.fontSize = 80;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = {0, 0, 0, 1};
    PixelImage shot;
    ASSERT_TRUE(RenderOffscreen(1080, 1920, shot, error)) << error;
    const Ink ink = Compare(shot, blank, rect, 2);
    // Without this floor a label that was not drawn at all would pass, having no ink outside.
    EXPECT_GT(ink.inside, 200);
    EXPECT_EQ(ink.outside, 0);
    // The old label has to be gone before the next case, or its ink would be counted there too.
    Destroy(canvas);
    Step();
  }
}

}  // namespace
}  // namespace wisp
