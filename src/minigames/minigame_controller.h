// The frame of the minigames that sit in the level as 3D objects: starting one shows its object,
// takes the movement joystick away and shows its instruction at the top of the screen; winning
// hides the instruction and the object, runs the level's win list and gives the joystick back.
#pragma once

#include <string>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class MinigameController : public Component {
 public:
  bool autoStart = false;    // start as soon as the component starts
  EventList OnMinigameWin;   // run once on a win
  std::string tutorialText;  // the instruction while it runs; empty shows none
  bool isPlaying = true;     // whether taps are taken

  virtual void StartGame();
  virtual void OnWinGame();

  void Start() override;
};

}  // namespace wisp
