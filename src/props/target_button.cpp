/*
 * Passes a fixed station index to a thruster controller each time SetValue is called; without a
 * controller it does nothing.
 */
#include "props/target_button.h"

#include "platform/reflect/type_registry.h"
#include "props/thruster_controller.h"

namespace wisp {

void TargetButton::SetValue() {
  if (Controller* c = controller.get()) c->SetTarget(value);
}

WISP_COMPONENT(TargetButton, Component) {
  t.Field("controller", &TargetButton::controller);
  t.Field("value", &TargetButton::value);
  t.Method("SetValue", &TargetButton::SetValue);
}

}  // namespace wisp
