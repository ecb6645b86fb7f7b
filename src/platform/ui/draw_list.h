// What the renderer draws of the UI, read-only: for each canvas in draw order, each visible
// graphic in draw order (later on top), laid out in screen pixels. The strings point into the
// components and stay valid until game code runs again (build the list in the Render phase).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wisp {

class Canvas;

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  const Graphic* source = nullptr;  // the component drawn
  UiRect rect;                      // pixels, before rotation
  Vec2 pivot{0};                    // pixels: the point the rect turns about
  float rotation = 0;               // degrees, counter-clockwise
  std::array<Vec2, 4> corners{};    // pixels, turned: bottom-left, top-left, top-right, bottom-right
  Color color;                      // graphic colour × control tint × canvas-group alpha
  bool clipped = false;             // under a scroll view: only the part inside `clip` shows
  UiRect clip;                      // pixels

  // Images.
  std::string_view sprite;          // empty: a plain rectangle in `color`
  bool preserveAspect = false;      // a picture keeps its shape, centred in `rect`
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;             // 0..1

  // Texts.
  std::string_view text;
  float fontSize = 0;               // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool bestFit = false;             // drawn at the largest size up to fontSize that fits `rect`
};

struct UiCanvasDraw {
  const Canvas* canvas = nullptr;
  // On a world-space canvas the item positions are in the canvas's own units and canvasToWorld
  // places them in the world; otherwise they are screen pixels and canvasToWorld is identity.
  bool worldSpace = false;
  Mat4 canvasToWorld{1};
  std::vector<UiDrawItem> items;
};

struct UiDrawList {
  std::vector<UiCanvasDraw> canvases;  // in draw order; reuse one list to keep its memory
};

}  // namespace wisp
