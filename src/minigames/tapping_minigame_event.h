// Starts the HUD's tap contest from a level event list and runs its own list on a win.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class TappingMinigameEvent : public Component {
 public:
  EventList OnWinMinigame;

  void StartMinigame();
  void OnFinishMinigame(bool win);
};

}  // namespace wisp
