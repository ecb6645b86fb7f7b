#include "core/hud_manager.h"

#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace wisp {

Text* HUDManager::GetCountdownLabel() const { return countdownText.get(); }

WISP_COMPONENT(HUDManager, Component) {
  t.Field("countdownText", &HUDManager::countdownText);
  t.Field("ingameGiftUIController", &HUDManager::ingameGiftUIController);
}

}  // namespace wisp
