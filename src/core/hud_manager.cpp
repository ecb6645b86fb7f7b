#include "core/hud_manager.h"

#include "core/game_manager.h"
#include "core/level_session.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace wisp {

void HUDManager::Start() {
  if (Object* restart = restartButton.get()) restart->SetActive(false);
  if (GameManager::currentGameMode == GameMode::Housing) return;
  LevelSession::OnStartLevel().AddListener([this] {
    if (Object* restart = restartButton.get()) restart->SetActive(true);
  }, this);
}

void HUDManager::OnDestroy() { LevelSession::StopListening(this); }

Text* HUDManager::GetCountdownLabel() const { return countdownText.get(); }

WISP_COMPONENT(HUDManager, Component) {
  t.Field("countdownText", &HUDManager::countdownText);
  t.Field("ingameGiftUIController", &HUDManager::ingameGiftUIController);
  t.Field("uIActionChoiceController", &HUDManager::uIActionChoiceController);
  t.Field("restartButton", &HUDManager::restartButton);
}

}  // namespace wisp
