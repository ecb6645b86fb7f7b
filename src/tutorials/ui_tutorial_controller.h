// The menu pointer: in the level for which an entry is set up, a fader dims the menu and a
// pointing hand points at one control, once (the entry's id is recorded as its own preference
// key). The control's own click event lists dismiss the pointer and the fader.
#pragma once

#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Image;
class RectTransform;

struct UITutorialSetup {
  int showLevel = 0;  // the zero-based level index at which it is shown
  Ref<RectTransform> targetUIElement;
  Vec2 offset{0};     // canvas units from the control's anchored position
  std::string id;     // the preference key itself
};

class UITutorialController : public Component {
 public:
  static constexpr float kFadeTime = 0.25f;

  Ref<Image> fader;  // full-screen image; its authored alpha is the one faded to
  Ref<RectTransform> pointer;
  std::vector<UITutorialSetup> tutorialList;

  void Start() override;
  void SetupUITutorial(RectTransform* target, Vec2 offset, const std::string& id);

 private:
  float faderAlpha_ = -1;  // the fader's authored alpha, read at the first fade
};

}  // namespace wisp
