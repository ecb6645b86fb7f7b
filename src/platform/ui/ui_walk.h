// Walking a canvas in draw order (internal to platform/ui): the canvas's object, then every
// active object below it, parents before children and children in hierarchy order, each with its
// layout, the combined state of the canvas groups above it and the clip of the scroll views
// above it.
#pragma once

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace wisp::ui_walk {

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;  // only the part inside `clip` (pixels) shows and takes hits
  UiRect clip;

  // The part of `rect` that shows: all of it when unclipped; false when none does.
  bool Visible(const UiRect& rect, UiRect& shown) const {
    if (!clipped) {
      shown = rect;
      return true;
    }
    if (rect.width <= 0 || rect.height <= 0) {  // a label hung from a point shows where the point does
      shown = rect;
      return clip.Contains(rect.min());
    }
    const Vec2 lo = glm::max(rect.min(), clip.min()), hi = glm::min(rect.max(), clip.max());
    shown = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return hi.x > lo.x && hi.y > lo.y;
  }
  bool Hits(Vec2 pixels) const { return !clipped || clip.Contains(pixels); }
};

// The screen-aligned box around a layout's turned corners.
inline UiRect BoxOf(const UiLayout& layout) {
  const auto corners = layout.corners();
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

template <class Visit>
void WalkObject(Object& object, const UiLayout& layout, GroupState group, Visit& visit) {
  if (const CanvasGroup* g = ui_lookup::Find<CanvasGroup>(object); g && g->enabled()) {
    group.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    group.interactable = group.interactable && g->interactable;
    group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
  }
  if (const ScrollView* view = ui_lookup::Find<ScrollView>(object); view && view->enabled()) {
    UiRect inside;
    if (!group.Visible(BoxOf(layout), inside)) inside = {inside.x, inside.y, 0, 0};
    group.clipped = true;
    group.clip = inside;
  }
  visit(object, layout, group);
  const auto& children = object.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    Object& child = children[i]->gameObject();
    if (child.activeSelf()) WalkObject(child, ui_layout::Child(layout, child), group, visit);
  }
}

// `visit(Object&, const UiLayout&, const GroupState&)`; it must not change the hierarchy.
template <class Visit>
void Walk(Canvas& canvas, Visit&& visit) {
  Object& root = canvas.gameObject();
  if (root.activeInHierarchy()) WalkObject(root, ui_layout::Root(canvas), GroupState{}, visit);
}

}  // namespace wisp::ui_walk
