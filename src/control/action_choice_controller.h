// The level's side of a two-option choice: opening it shows an optional camera, hides the
// joystick, freezes the ghost and stops it possessing, then asks the HUD's choice panel to show
// (with the level's option texts, when set). With no panel on the HUD it logs an error and leaves
// the ghost free, so the level cannot lock up.
// The option tapped fires OnPickOptionA or OnPickOptionB. Nothing here gives the joystick, the
// ghost's movement or possession back: the options' event lists do that.
#pragma once

#include <string>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ActionChoiceController : public Component {
 public:
  Ref<Object> specialCam;  // activated when the panel opens; optional
  std::string optionAText;  // the options' labels for this choice; empty keeps the panel's
  std::string optionBText;
  EventList OnPickOptionA;
  EventList OnPickOptionB;

  void DisplayOptionPanel();
  void OnPickOption(bool isOptionA);
};

}  // namespace wisp
