// The offline kit's own privacy and consent panel: it says what the kit keeps (analytics lines
// in the data folder, nothing sent anywhere), lets the player switch those analytics off and on,
// and closes. The choice is kept in the preferences store under "ServicesAnalyticsConsent".
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Text;

class PrivacyPanel : public Component {
 public:
  static constexpr const char* kConsentKey = "ServicesAnalyticsConsent";
  static constexpr const char* kTemplate = "UI/Privacy Panel";

  Ref<Text> analyticsLabel;  // shows the current choice

  // Analytics are written unless the player switched them off.
  static bool AnalyticsAllowed();
  // Opens the panel from its template, unless one is open already.
  static void Open();

  void Start() override;
  void ToggleAnalytics();
  void Close();

 private:
  void Refresh();
};

}  // namespace wisp
