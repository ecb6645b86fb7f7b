// A canvas: the root of a UI hierarchy drawn over the world. A screen canvas covers the whole
// screen and is laid out in canvas units scaled from a reference resolution; canvases draw in
// ascending sortingOrder (ties: the one created first draws first), and within a canvas parents
// draw before children and children in hierarchy order, so later means on top. A canvas inside
// another canvas is laid out and drawn as part of the outer one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/reflect/codec.h"
#include "platform/scene/component.h"

namespace wisp {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr const char* kTypeName = "CanvasRenderMode";
  static constexpr EnumName kNames[] = {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}};
};

class Canvas : public Component {
 public:
  Canvas();

  // A world-space canvas is laid out in its own units (its RectTransform's size, pivot at the
  // object's origin) and placed in the world by its Transform; it takes no pointer input.
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;                     // lower draws first
  Vec2 referenceResolution{1080, 1920};     // pixels the layout is authored for
  // 0 scales with the screen's width, 1 with its height; between, a logarithmic blend.
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit (1 on a world-space canvas).
  float scaleFactor() const;
  // The canvas's size in canvas units (the screen's size divided by the scale).
  Vec2 size() const;
  // False for a canvas inside another one.
  bool isRootCanvas() const;
  // The outermost canvas this one belongs to (itself when it is a root).
  const Canvas& rootCanvas() const;

  // Enabled, active root canvases, in draw order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_;
};

}  // namespace wisp
