// The hub of the in-level interface: the countdown label, and the panels other parts of the
// game open during a level.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Text;

class HUDManager : public Component {
 public:
  Ref<Text> countdownText;
  Ref<Object> ingameGiftUIController;  // the in-level gift panel (a collection component on it)

  Text* GetCountdownLabel() const;
};

}  // namespace wisp
