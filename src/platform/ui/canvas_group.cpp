#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"

namespace wisp {

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }

namespace {
void SetGroupAlpha(CanvasGroup& g, float a) { g.SetAlpha(a); }
void SetGroupInteractable(CanvasGroup& g, bool on) { g.SetInteractable(on); }
void SetGroupBlocksRaycasts(CanvasGroup& g, bool on) { g.SetBlocksRaycasts(on); }
}  // namespace

WISP_COMPONENT(CanvasGroup, Component) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Setter("alpha", &SetGroupAlpha);
  t.Setter("interactable", &SetGroupInteractable);
  t.Setter("blocksRaycasts", &SetGroupBlocksRaycasts);
}

}  // namespace wisp
