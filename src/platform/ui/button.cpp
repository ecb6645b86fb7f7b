/*
 * Passes a press to one shared observer and then to the button's own onClick, provided the button
 * is interactable.
 */
#include "platform/ui/button.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
// Built on first call, so it is ready even during static initialisation.
std::function<void(Button&)>& ClickObserver() {
  static std::function<void(Button&)> observer;
  return observer;
}
}  // namespace

void Button::SetClickObserver(std::function<void(Button&)> observer) { ClickObserver() = std::move(observer); }

bool Button::Press() {
  if (!IsInteractable()) return false;
  if (ClickObserver()) ClickObserver()(*this);
  onClick.Invoke();
  return true;
}

WISP_COMPONENT(Button, Selectable) {
  t.Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
}

}  // namespace wisp
