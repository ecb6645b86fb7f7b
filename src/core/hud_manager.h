// The hub of the in-level interface: the countdown label, the restart button (shown while a level
// plays; the scene wires it to the game manager's RestartFromIngame), and the panels other parts
// of the game open during a level.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Text;

class HUDManager : public Component {
 public:
  Ref<Text> countdownText;
  Ref<Object> ingameGiftUIController;  // the in-level gift panel (a collection component on it)
  Ref<Object> uIActionChoiceController;  // the object of the action choice panel
  Ref<Object> restartButton;

  void Start() override;
  void OnDestroy() override;

  Text* GetCountdownLabel() const;
};

}  // namespace wisp
