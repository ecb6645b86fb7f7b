// A best-fit label is drawn inside its rect however long its text; a plain one runs past it.
#include <algorithm>
#include <utility>

#include "platform/render/scene_overlays.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace wisp::testing {
namespace {

class TextFitTest : public RenderTest {
 protected:
  // A red label in a 300-pixel-wide rect at the middle of the screen, drawn over a blue sky.
  void Label(bool bestFit) {
    AddCamera({0, 0, -10}, {0, 0, 0}, {0.1f, 0.2f, 0.8f, 1});
    Object& canvas = Object::Create("Canvas");
    canvas.AddComponent<Canvas>();
    Object& label = Object::Create("Label");
    label.transform().SetParent(&canvas.transform(), false);
    RectTransform& rect = label.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {300, 120};
    Text& text = label.AddComponent<Text>();
    text.SetText("Open the gate and walk through");
    text.fontSize = 60;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1, 0, 0, 1};
    text.bestFit = bestFit;
    InstallSceneOverlays();
  }
  // The leftmost and rightmost columns with red in them.
  static std::pair<int, int> RedColumns(const PixelImage& image) {
    int left = image.width, right = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const Color c = image.At(x, y);
        if (c.r > 0.5f && c.b < 0.4f) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    return {left, right};
  }
};

TEST_F(TextFitTest, ABestFitLabelStaysInsideItsRectAndAPlainOneRunsPastIt) {
  WISP_REQUIRE_OFFSCREEN_GL();
  for (bool bestFit : {true, false}) {
    SCOPED_TRACE(bestFit ? "best fit" : "plain");
    SceneManager::Get().DestroyAll();
    Label(bestFit);
    const auto [left, right] = RedColumns(Render(1080, 1920));
    ASSERT_LT(left, right) << "the label was drawn";
    const bool inside = left >= 540 - 150 - 1 && right <= 540 + 150 + 1;
    EXPECT_EQ(inside, bestFit) << left << ".." << right;
  }
}

}  // namespace
}  // namespace wisp::testing
