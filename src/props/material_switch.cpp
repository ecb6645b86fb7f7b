/*
 * Steps through a list of materials on a timer checked in the physics step.
 */
#include "props/material_switch.h"

#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"

namespace wisp {

void MaterialSwitch::FixedUpdate() {
  // The next switch time starts at 0, so the first step passes this test at once.
  if (Materials.empty() || static_cast<float>(Time::time()) < nextMaterial) return;
  nextMaterial = static_cast<float>(Time::time()) + delay;
  // Turns the initial -1 into 0 and wraps from the last entry to the first.
  matIndex = (matIndex + 1) % static_cast<int>(Materials.size());
  if (ShapeRenderer* r = Renderer.get()) r->SetMaterial(Materials[matIndex]);
}

WISP_COMPONENT(MaterialSwitch, Component) {
  t.Field("Materials", &MaterialSwitch::Materials);
  t.Field("Renderer", &MaterialSwitch::Renderer);
  t.Field("delay", &MaterialSwitch::delay);
}

}  // namespace wisp
