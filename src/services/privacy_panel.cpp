/*
 * Keeps the analytics choice as one integer preference and shows it on a label. The static
 * functions work with no panel in the scene, which lets the analytics writer ask for the choice at
 * any time; the instance methods flip the value and redraw the label.
 */
#include "services/privacy_panel.h"

#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace wisp {

bool PrivacyPanel::AnalyticsAllowed() { return Prefs::GetInt(kConsentKey, 1) != 0; }

void PrivacyPanel::Open() {
  if (SceneManager::Get().FindObjectOfType<PrivacyPanel>()) return;
  std::string error;
  // A missing or broken template is logged and leaves the screen as it was.
  const Prefab* prefab = Resources::Load(kTemplate, error);
  if (!prefab) {
    Log::Error(std::string("privacy panel ") + kTemplate + ": " + error);
    return;
  }
  Instantiate(*prefab);
  Log::Info("services: privacy settings");
}

void PrivacyPanel::Start() { Refresh(); }

void PrivacyPanel::ToggleAnalytics() {
  Prefs::SetInt(kConsentKey, AnalyticsAllowed() ? 0 : 1);
  // Refresh reads the preference back, so it has to follow the write.
  Refresh();
}

void PrivacyPanel::Close() { Destroy(gameObject()); }

void PrivacyPanel::Refresh() {
  if (Text* label = analyticsLabel.get()) label->SetText(AnalyticsAllowed() ? "Analytics: ON" : "Analytics: OFF");
}

WISP_COMPONENT(PrivacyPanel, Component) {
  t.Field("analyticsLabel", &PrivacyPanel::analyticsLabel);
  t.Method("ToggleAnalytics", &PrivacyPanel::ToggleAnalytics);
  t.Method("Close", &PrivacyPanel::Close);
}

}  // namespace wisp
