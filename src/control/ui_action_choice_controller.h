// The HUD's two-option panel. ShowPickingPanel shows it and keeps the caller's callback; each
// option button calls OnOptionChoice (option A with true), which hands the choice to the callback
// at once and shrinks the panel away (0.3 s, in-back) before hiding it.
#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace wisp {

class UIActionChoiceController : public Component {
 public:
  static constexpr float kCloseDuration = 0.3f;

  Ref<Object> pickingPanel;             // the panel with the two option buttons
  std::function<void(bool)> OnPick;     // the current request's callback; true for option A

  void ShowPickingPanel(std::function<void(bool)> onPick);
  void OnOptionChoice(bool isOptionA);

  // The HUD's panel: the HUD manager's (under its object), else any in the scene; null if none.
  static UIActionChoiceController* OfHUD();
};

}  // namespace wisp
