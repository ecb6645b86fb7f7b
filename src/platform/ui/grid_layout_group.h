// Lays out the active children of its object in a grid of equal cells, row by row from the top
// left of its rect: `constraintCount` cells per row, each `cellSize` canvas units, `spacing` apart,
// inset by `padding` (left, top). Children get top-left anchors and the cell's size. It lays out
// in LateUpdate, so children added during a frame are in place before that frame is drawn.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class GridLayoutGroup : public Component {
 public:
  Vec2 cellSize{100, 100};  // canvas units
  Vec2 spacing{0, 0};       // canvas units between cells
  Vec2 padding{0, 0};       // canvas units from the left and top edges
  int constraintCount = 1;  // cells per row

  void LateUpdate() override { Layout(); }
  void Layout();
};

}  // namespace wisp
