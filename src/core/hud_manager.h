// The hub of the in-level interface: the countdown label, and the panels other parts of the
// game open during a level.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Text;

class HUDManager : public Component {
 public:
  Ref<Text> countdownText;

  Text* GetCountdownLabel() const;
};

}  // namespace wisp
