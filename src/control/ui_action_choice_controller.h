// The HUD's two-option panel. ShowPickingPanel shows it and keeps the caller's callback; the first
// option button pressed calls OnOptionChoice (option A with true), which hands the choice to the
// callback at once and shrinks the panel away (0.3 s, in-back) before hiding it. Presses after the
// first one, until the panel is shown again, do nothing: a choice is taken once. A panel shown
// again comes back at the size it had before it shrank (a shrink still running is stopped), so a
// level can offer a second choice.
#pragma once

#include <functional>
#include <string>

#include "platform/math/types.h"

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wisp {

class Text;

class UIActionChoiceController : public Component {
 public:
  static constexpr float kCloseDuration = 0.3f;

  Ref<Object> pickingPanel;             // the panel with the two option buttons
  Ref<Text> optionALabel;               // the option buttons' labels; a request may rename them
  Ref<Text> optionBLabel;
  std::function<void(bool)> OnPick;     // the current request's callback; true for option A

  // Shows the panel; non-empty texts rename the options for this request.
  void ShowPickingPanel(std::function<void(bool)> onPick, const std::string& optionAText = {},
                        const std::string& optionBText = {});
  void OnOptionChoice(bool isOptionA);

  // The HUD's panel (the HUD manager's uIActionChoiceController), or null when the HUD has none.
  static UIActionChoiceController* OfHUD();

 private:
  Tween closing_;
  bool shrunk_ = false;
  bool answered_ = false;  // the choice was taken; further presses wait for the next showing
  Vec3 openScale_{1};
};

}  // namespace wisp
