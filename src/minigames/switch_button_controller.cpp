/*
 * Shows the state of one panel button through the depth of its presser and the material of its
 * lights. No pressed flag is kept: each call sets its look outright whatever came before, and the
 * caller decides whether a press counts.
 */
#include "minigames/switch_button_controller.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void SwitchButtonController::MovePresser(float z) {
  // Only z is animated, so the presser keeps its place across the panel.
  if (Object* presser = presserTransform.get()) DOLocalMoveZ(presser->transform(), z, kTravelTime);
}

void SwitchButtonController::SetLights(const Material& look) {
  for (const Ref<ShapeRenderer>& light : lights)
    if (ShapeRenderer* r = light.get()) r->SetMaterial(look);
}

void SwitchButtonController::OnPress() {
  MovePresser(kPressedZ);
  SetLights(lightOnMaterial);
}

void SwitchButtonController::Reset() {
  MovePresser(kReleasedZ);
  SetLights(lightOffMaterial);
}

// Leaves the presser where it is. False goes back to the lit look, not the unlit one, so a
// flashing button still reads as pressed.
void SwitchButtonController::SwitchWinMaterial(bool switchMat) { SetLights(switchMat ? lightWinMaterial : lightOnMaterial); }

WISP_COMPONENT(SwitchButtonController, Component) {
  t.Field("index", &SwitchButtonController::index);
  t.Field("presserTransform", &SwitchButtonController::presserTransform);
  t.Field("lights", &SwitchButtonController::lights);
  t.Field("lightOffMaterial", &SwitchButtonController::lightOffMaterial);
  t.Field("lightOnMaterial", &SwitchButtonController::lightOnMaterial);
  t.Field("lightWinMaterial", &SwitchButtonController::lightWinMaterial);
  t.Method("OnPress", &SwitchButtonController::OnPress);
  t.Method("Reset", &SwitchButtonController::Reset);
  t.Method("SwitchWinMaterial", &SwitchButtonController::SwitchWinMaterial);
}

}  // namespace wisp
