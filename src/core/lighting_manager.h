// The scene's lights, switched on and off together; and the level helper that switches them.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace wisp {

class LightingManager : public Component {
 public:
  std::vector<Ref<Object>> sceneLights;

  void SetLightingState(bool enabled);
};

class GlobalLightSwitch : public Component {
 public:
  bool startOff = false;

  void Start() override;
  void SwitchGlobalLight(bool setON);
};

}  // namespace wisp
