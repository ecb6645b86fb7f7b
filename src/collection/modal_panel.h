// A panel shown over another one (the roulette or the free-skin menu over the shop): while it is
// up, the controls of the covered panel are off, so only the panel on top answers, by tap or by a
// bot's press of a button name both panels use (closeButton).
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class CanvasGroup;

class ModalPanel : public Component {
 public:
  Ref<CanvasGroup> coveredGroup;  // the canvas group of the panel underneath

  void OnEnable() override { Cover(true); }
  void OnDisable() override { Cover(false); }

 private:
  void Cover(bool covered);
};

}  // namespace wisp
