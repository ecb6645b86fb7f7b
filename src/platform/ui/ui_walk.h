// Walking a canvas in draw order (internal to platform/ui): the canvas's object, then every
// active object below it, parents before children and children in hierarchy order, each with its
// layout and the combined state of the canvas groups above it.
#pragma once

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/rect_transform.h"

namespace wisp::ui_walk {

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

template <class Visit>
void WalkObject(Object& object, const UiLayout& layout, GroupState group, Visit& visit) {
  if (const CanvasGroup* g = ui_lookup::Find<CanvasGroup>(object); g && g->enabled()) {
    group.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    group.interactable = group.interactable && g->interactable;
    group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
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
