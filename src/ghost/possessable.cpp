#include "ghost/possessable.h"

#include "platform/fx/outline.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void Possessable::SetPossesionVulnerable() { inmuneToPossesion = false; }

void Possessable::SetInmunneToPossesion() {
  inmuneToPossesion = true;
  if (outlineable) outlineable->SetEnabled(false);
}

void Possessable::GetInput(Vec2 input) { desiredMove = Vec3(input.x, 0, input.y); }

WISP_COMPONENT(Possessable, Component) {
  t.Field("inmuneToPossesion", &Possessable::inmuneToPossesion);
  t.Field("keepGhostModelActive", &Possessable::keepGhostModelActive);
  t.Field("unpossessOnMove", &Possessable::unpossessOnMove);
  t.Field("onlyPossessableOnce", &Possessable::onlyPossessableOnce);
  t.Field("autoUnpossess", &Possessable::autoUnpossess);
  t.Field("delayBeforeAutoUnpossess", &Possessable::delayBeforeAutoUnpossess);
  t.Field("distanceToStartHighlighting", &Possessable::distanceToStartHighlighting);
  t.Field("onGetPossesedCallbackDelay", &Possessable::onGetPossesedCallbackDelay);
  t.Field("onGetPossesed", &Possessable::onGetPossesed);
  t.Field("onGetUnpossesed", &Possessable::onGetUnpossesed);
  t.Method("SetPossesionVulnerable", &Possessable::SetPossesionVulnerable);
  t.Method("SetInmunneToPossesion", &Possessable::SetInmunneToPossesion);
  t.Method("GetInput", &Possessable::GetInput);
}

}  // namespace wisp
