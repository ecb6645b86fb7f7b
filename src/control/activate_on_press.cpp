/*
 * Arms itself after a wait, then turns the next press into one event; canPress is all that links
 * the waiting sequence to the frame update.
 */
#include "control/activate_on_press.h"

#include "platform/input/input.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void ActivateOnPress::EnablePress() { StartSequence(ArmLater()); }

Sequence ActivateOnPress::ArmLater() {
  co_await Wait(timeBeforeCanPress);
  canPress = true;
}

void ActivateOnPress::Update() {
  if (!canPress) return;
  const bool pressed = Input::GetMouseButtonDown(0) ||
                       (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
  if (!pressed) return;
  // Disarmed before the event fires, so a listener that calls EnablePress again cannot have its
  // new arming undone here.
  canPress = false;
  OnPlayerPress.Invoke();
}

WISP_COMPONENT(ActivateOnPress, Component) {
  t.Field("timeBeforeCanPress", &ActivateOnPress::timeBeforeCanPress);
  t.Field("OnPlayerPress", &ActivateOnPress::OnPlayerPress);
  t.Field("canPress", &ActivateOnPress::canPress);
  t.Method("EnablePress", &ActivateOnPress::EnablePress);
}

}  // namespace wisp
