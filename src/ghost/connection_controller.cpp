/*
 * EnableLine and StopLine may be called every frame, since isEnabled and lastTarget filter out
 * repeats. The beam is looked up on first use and then kept.
 */
#include "ghost/connection_controller.h"

#include "platform/fx/dotted_beam.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void ConnectionController::Awake() { Beam(); }

DottedBeam* ConnectionController::Beam() {
  if (!laser) laser = GetComponent<DottedBeam>();
  return laser.get();
}

void ConnectionController::EnableLine(Object* target) {
  // Both tests are needed: StopLine leaves lastTarget set, so the target alone would block
  // switching the beam back on for the same thing.
  if (isEnabled && lastTarget.get() == target) return;
  gameObject().SetActive(true);
  isEnabled = true;
  if (DottedBeam* beam = Beam()) {
    beam->SetEndObject(target);
    beam->StartBeam();
  }
  lastTarget = target;
}

void ConnectionController::StopLine() {
  if (!isEnabled) return;
  isEnabled = false;
  if (DottedBeam* beam = Beam()) beam->StopBeam();
  gameObject().SetActive(false);
}

WISP_COMPONENT(ConnectionController, Component) {
  t.Method("EnableLine", &ConnectionController::EnableLine);
  t.Method("StopLine", &ConnectionController::StopLine);
}

}  // namespace wisp
