/*
 * Switches the covered panel's controls off and on as this panel is enabled and disabled; without
 * a coveredGroup it does nothing.
 */
#include "collection/modal_panel.h"

#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas_group.h"

namespace wisp {

void ModalPanel::Cover(bool covered) {
  if (CanvasGroup* group = coveredGroup.get()) group->interactable = !covered;
}

WISP_COMPONENT(ModalPanel, Component) { t.Field("coveredGroup", &ModalPanel::coveredGroup); }

}  // namespace wisp
