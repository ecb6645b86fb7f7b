// Where a UI element sits. Its rect is placed inside its parent's rect by anchors (fractions of
// the parent's rect), a pivot (a fraction of its own rect), an anchored position and a size
// delta, all in canvas units; the object's Transform adds its local scale (x, y) and its z
// rotation, both about the pivot. Objects without a RectTransform fill their parent's rect.
// Everything is computed from the current hierarchy when asked, so a value set in Update is seen
// by the next read. On a world-space canvas, "screen" positions are in the canvas's own units.
#pragma once

#include <array>

#include "platform/scene/component.h"
#include "platform/ui/affine2.h"

namespace wisp {

class Canvas;
class Object;
class Transform;

// An axis-aligned rectangle: the bottom-left corner (x, y), width and height.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// An element as laid out: its rect in canvas units relative to its pivot, and the map from those
// units to screen pixels (to the canvas's own units on a world-space canvas).
struct UiLayout {
  Affine2 toScreen;
  Vec2 min{0};        // bottom-left corner of the rect, relative to the pivot
  Vec2 size{0};       // canvas units
  Vec2 pivot{0.5f};   // fraction of the rect

  Vec2 screenPivot() const { return toScreen.t; }
  // Pixels, rotation applied: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> corners() const;
  UiRect screenRect() const;  // pixels, before rotation (scaled, unturned, around the pivot)
  float rotation() const;     // degrees, counter-clockwise on screen
  bool Contains(Vec2 screenPoint) const;
  // A screen point in the rect's own units (relative to the pivot); false when it has no area.
  bool ToLocal(Vec2 screenPoint, Vec2& local) const;
};

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};    // fraction of the parent's rect
  Vec2 anchorMax{0.5f, 0.5f};    // fraction of the parent's rect
  Vec2 pivot{0.5f, 0.5f};        // fraction of its own rect
  Vec2 anchoredPosition{0, 0};   // canvas units, from the anchors' reference point to the pivot
  Vec2 sizeDelta{100, 100};      // canvas units added to the anchors' span

  // Plain setters for tweens and code.
  void SetAnchoredPosition(Vec2 position) { anchoredPosition = position; }
  void SetSizeDelta(Vec2 size) { sizeDelta = size; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Sets sizeDelta along `axis` so that the rect measures `size` canvas units.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  UiLayout layout() const;
  Vec2 rectSize() const;        // canvas units
  UiRect screenRect() const;    // pixels, before rotation
  Vec2 screenPosition() const;  // the pivot, pixels
  // Moves anchoredPosition so that the pivot lands on this pixel.
  void SetScreenPosition(Vec2 pixels);
  bool ContainsScreenPoint(Vec2 pixels) const;
  // Re-parents the object keeping its pivot's place on screen and its world scale and rotation.
  void SetParentKeepingScreenPlace(Transform* parent);
};

namespace ui_layout {
// The screen itself as a parent: pixels, origin at the bottom left.
UiLayout Screen();
// A canvas as the root of its hierarchy: the whole screen in canvas units for a screen canvas,
// its own rect in its own units for a world-space one.
UiLayout Root(const Canvas& canvas);
// A child's layout inside its parent's.
UiLayout Child(const UiLayout& parent, const Object& child);
// Any object's layout, from its outermost canvas down (from the screen when it has none).
UiLayout Of(const Object& object);
// The layout its parent gives it: that of the parent object, or the screen for a root canvas.
UiLayout ParentOf(const Object& object);
}  // namespace ui_layout

}  // namespace wisp
