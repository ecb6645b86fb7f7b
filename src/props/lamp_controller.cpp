/*
 * Switches a lamp between two looks, with SetLit as the one place that changes the renderer, the
 * scene lighting and the related light together. The flicker is a sequence that calls SetLit over
 * several frames.
 */
#include "props/lamp_controller.h"

#include "core/level_session.h"
#include "core/lighting_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void LampController::Start() {
  if (!selfRenderer) selfRenderer = GetComponent<ShapeRenderer>();
  // Has to happen before the first SetLit, which replaces the material being read here.
  if (ShapeRenderer* r = selfRenderer.get()) OnLampMaterial = r->material();
}

// The three parts are independent: a missing one is skipped and the others still change.
void LampController::SetLit(bool lit) {
  if (ShapeRenderer* r = selfRenderer.get()) r->SetMaterial(lit ? OnLampMaterial : offLampMaterial);
  if (LightingManager* lights = LevelSession::Lights()) lights->SetLightingState(lit);
  if (Object* light = relatedLight.get()) light->SetActive(lit);
}

void LampController::SetOnLamp() { SetLit(true); }
void LampController::SetOffLamp() { SetLit(false); }

void LampController::FlickAndBreakLamp() { StartSequence(Flicker()); }

Sequence LampController::Flicker() {
  for (int step = 0; step < kFlickerSteps; ++step) {
    // Even steps are dark, so the step count must stay odd to end dark; with 6 steps the last,
    // step 5, would leave the lamp lit.
    SetLit(step % 2 == 1);
    for (int frame = 0; frame < kFramesPerStep; ++frame) co_await NextFrame();
  }
}

WISP_COMPONENT(LampController, Component) {
  t.Field("offLampMaterial", &LampController::offLampMaterial);
  t.Field("OnLampMaterial", &LampController::OnLampMaterial);
  t.Field("relatedLight", &LampController::relatedLight);
  t.Field("selfRenderer", &LampController::selfRenderer);
  t.Method("SetOnLamp", &LampController::SetOnLamp);
  t.Method("SetOffLamp", &LampController::SetOffLamp);
  t.Method("FlickAndBreakLamp", &LampController::FlickAndBreakLamp);
}

}  // namespace wisp
