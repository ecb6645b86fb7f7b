/*
 * Places each active child that has a RectTransform by its running index; skipped children take no
 * cell, so they leave no gaps.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

void GridLayoutGroup::Layout() {
  // At least one column, because the count divides the index below.
  const int columns = std::max(1, constraintCount);
  int index = 0;
  for (Transform* child : transform().children()) {
    Object& cell = child->gameObject();
    RectTransform* rect = cell.GetComponent<RectTransform>();
    if (!cell.activeSelf() || !rect) continue;
    const int column = index % columns, row = index / columns;
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0, 1);
    rect->sizeDelta = cellSize;
    // With 3 columns, index 4 is column 1, row 1: cells of 100 spaced 10 apart give (110, -110)
    // before padding, y being negative below the top anchor.
    rect->anchoredPosition = {padding.x + column * (cellSize.x + spacing.x), -(padding.y + row * (cellSize.y + spacing.y))};
    ++index;
  }
}

WISP_COMPONENT(GridLayoutGroup, Component) {
  t.Field("cellSize", &GridLayoutGroup::cellSize);
  t.Field("spacing", &GridLayoutGroup::spacing);
  t.Field("padding", &GridLayoutGroup::padding);
  t.Field("constraintCount", &GridLayoutGroup::constraintCount);
  t.Method("Layout", &GridLayoutGroup::Layout);
}

}  // namespace wisp
