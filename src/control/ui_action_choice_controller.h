// The HUD's two-option panel. ShowPickingPanel shows it and keeps the caller's callback; each
// option button calls OnOptionChoice (option A with true), which hands the choice to the callback
// at once and shrinks the panel away (0.3 s, in-back) before hiding it. A panel shown again comes
// back at the size it had before it shrank (a shrink still running is stopped), so a level can
// offer a second choice.
#pragma once

#include <functional>

#include "platform/math/types.h"

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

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

 private:
  Tween closing_;
  bool shrunk_ = false;
  Vec3 openScale_{1};
};

}  // namespace wisp
