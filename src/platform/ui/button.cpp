#include "platform/ui/button.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

WISP_COMPONENT(Button, Selectable) {
  t.Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
}

}  // namespace wisp
