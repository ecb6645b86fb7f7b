/*
 * Registers the group's properties with their setters, so an alpha written through the registry
 * gets the same clamp as a direct SetAlpha call.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"

namespace wisp {

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }

WISP_COMPONENT(CanvasGroup, Component) {
  t.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
  t.Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable);
  t.Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace wisp
