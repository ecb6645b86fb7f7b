/*
 * Hides the settings button when the scene starts in housing mode, and forwards the privacy click
 * to the installed services kit.
 */
#include "services/settings_manager.h"

#include "core/level_session.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "core/services_kit.h"

namespace wisp {

void SettingsManager::Start() {
  if (LevelSession::CurrentGameMode() == GameMode::Housing)
    if (Object* button = settingsButton.get()) button->SetActive(false);
}

void SettingsManager::OnGDPRClick() {
  // With no kit installed the click does nothing.
  if (ServicesKit* kit = ServicesKit::instance()) kit->ShowPrivacySettings();
}

WISP_COMPONENT(SettingsManager, Component) {
  t.Field("settingsButton", &SettingsManager::settingsButton);
  t.Method("OnGDPRClick", &SettingsManager::OnGDPRClick);
}

}  // namespace wisp
