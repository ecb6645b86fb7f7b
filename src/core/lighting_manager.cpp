/*
 * Switches a list of light objects by activating or deactivating them together, skipping empty
 * entries. GlobalLightSwitch reaches that list through the game manager's lightManager and does
 * nothing when none is set.
 */
#include "core/lighting_manager.h"

#include "core/game_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void LightingManager::SetLightingState(bool enabled) {
  for (const Ref<Object>& light : sceneLights)
    if (Object* o = light.get()) o->SetActive(enabled);
}

void GlobalLightSwitch::Start() {
  // With startOff false the lights keep the state they already have; Start does not switch them
  // on.
  if (startOff) SwitchGlobalLight(false);
}

void GlobalLightSwitch::SwitchGlobalLight(bool setON) {
  if (LightingManager* lights = GameManager::get()->lightManager.get()) lights->SetLightingState(setON);
}

WISP_COMPONENT(LightingManager, Component) {
  t.Field("sceneLights", &LightingManager::sceneLights);
  t.Method("SetLightingState", &LightingManager::SetLightingState);
}

WISP_COMPONENT(GlobalLightSwitch, Component) {
  t.Field("startOff", &GlobalLightSwitch::startOff);
  t.Method("SwitchGlobalLight", &GlobalLightSwitch::SwitchGlobalLight);
}

}  // namespace wisp
