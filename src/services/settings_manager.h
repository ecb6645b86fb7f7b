// The settings screen's privacy button: it opens the services kit's own privacy and consent
// panel. The settings button is hidden in the house.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class SettingsManager : public Component {
 public:
  Ref<Object> settingsButton;

  void Start() override;
  void OnGDPRClick();
};

}  // namespace wisp
