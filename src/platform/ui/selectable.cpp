/*
 * Decides whether a control can be used and gives its graphic the matching tint. The state is
 * worked out on request from the flag, the hierarchy and the press count. SetInteractable changes
 * only the flag, so the tint follows at the next RefreshTint.
 */
#include "platform/ui/selectable.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/component_lookup.h"

namespace wisp {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the control's own object, so a canvas group there counts as well.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const CanvasGroup* g = ui_lookup::Find<CanvasGroup>(t->gameObject());
        g && g->enabled() && !g->interactable)
      return false;
  return true;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return ui_lookup::Find<Graphic>(gameObject());
}

void Selectable::RefreshTint() {
  Graphic* g = graphic();
  if (!g) return;
  // Disabled is tested first and wins over a press still being held.
  g->tint_ = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}

void Selectable::OnDisable() {
  // Pointers may still be down at this moment; a count left over would show the control as pressed
  // when it is enabled again.
  pressCount_ = 0;
  if (Graphic* g = graphic()) g->tint_ = Color{};
}

WISP_COMPONENT(Selectable, Component) {
  t.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable);
  t.Field("targetGraphic", &Selectable::targetGraphic);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
}

}  // namespace wisp
