// The reason a saved level does not load is read to its end: the banner wraps it to the window
// and grows to hold every line, instead of running off both sides.
#include "reload_error_banner.h"

#include <algorithm>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/render/render_fixture.h"

namespace wisp::testing {
namespace {

class ReloadErrorBannerTest : public RenderTest {
 protected:
  // Rows from the top that the banner's red covers, and the columns its light text reaches.
  struct Seen {
    int bandRows = 0;
    int textLeft = 1 << 20, textRight = -1;
  };
  Seen Draw(const std::string& reason, int width, int height) {
    AddCamera({0, 0, -10}, {0, 0, 0}, {0.1f, 0.3f, 0.2f, 1});
    AddHook(RenderPass::UI, [reason](RenderFrame& f) { DrawReloadErrorBanner(f, reason); });
    const PixelImage image = Render(width, height);
    Seen seen;
    for (int y = height - 1; y >= 0; --y) {
      const Color c = image.At(width / 2 + 1, y);
      const bool band = c.r > 0.35f && c.g < 0.2f;
      bool text = false;
      for (int x = 0; x < width; ++x) {
        const Color p = image.At(x, y);
        if (p.r > 0.8f && p.g > 0.7f) {
          text = true;
          seen.textLeft = std::min(seen.textLeft, x);
          seen.textRight = std::max(seen.textRight, x);
        }
      }
      if (!band && !text) break;
      ++seen.bandRows;
    }
    return seen;
  }
};

TEST_F(ReloadErrorBannerTest, ALongReasonWrapsInsideTheWindowAndTheBandGrowsToHoldIt) {
  WISP_REQUIRE_OFFSCREEN_GL();
  const int width = 540, height = 960;
  const Seen shortReason = Draw("Mine.json: not valid JSON", width, height);
  SceneManager::Get().DestroyAll();
  const std::string longReason =
      "/home/author/my-levels/Resources/Levels/My_First_Level.json: object \"My_First_Level/Goal/Goal Line\", "
      "component ActionTrigger, field \"onTriggerEnter\", call 2: LevelView has no entry point \"WinLevl\" "
      "(did you mean \"WinLevel\"?) (and 3 more)";
  const Seen longOne = Draw(longReason, width, height);
  EXPECT_GT(longOne.bandRows, shortReason.bandRows + 20) << "the band holds the extra lines";
  EXPECT_GT(longOne.textLeft, 2) << "nothing runs off the left edge";
  EXPECT_LT(longOne.textRight, width - 3) << "nothing runs off the right edge";
}

}  // namespace
}  // namespace wisp::testing
