/*
 * Draws a red band with a fixed title and the reason below it, after wrapping and measuring both
 * texts, because the band's height depends on them.
 */
#include "reload_error_banner.h"

#include "platform/render/batch2d.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"

namespace wisp {

void DrawReloadErrorBanner(RenderFrame& f, const std::string& reason) {
  const float width = static_cast<float>(f.width), top = static_cast<float>(f.height);
  const float titleSize = top * 0.024f, reasonSize = top * 0.017f, margin = top * 0.012f;
  const float lineWidth = width * 0.92f;
  const std::string title = WrapText("The level file does not load; still playing the old one", titleSize, lineWidth);
  const std::string wrapped = WrapText(reason, reasonSize, lineWidth);
  const float titleHeight = MeasureText(title, titleSize).height;
  const float reasonHeight = MeasureText(wrapped, reasonSize).height;
  // The three margins lie above, between and below the texts. On a frame 1000 high each is 12, so
  // texts 24 and 34 high give a band of 94.
  const float h = margin * 3 + titleHeight + reasonHeight;
  // y grows upward, so the band starts at top - h.
  f.ui().DrawRect({0, top - h, width, h}, Color{0.55f, 0.08f, 0.1f, 0.92f});
  f.ui().DrawText(title, {width * 0.5f, top - margin}, titleSize, Color{1, 1, 1, 1}, TextAlign::UpperCenter);
  f.ui().DrawText(wrapped, {width * 0.5f, top - margin * 2 - titleHeight}, reasonSize, Color{1, 0.9f, 0.9f, 1},
                  TextAlign::UpperCenter);
}

}  // namespace wisp
