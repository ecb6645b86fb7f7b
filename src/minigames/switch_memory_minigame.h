// The memory switch panel: the buttons must be pressed in a hidden order drawn when the game
// starts. A correct press stays lit; a wrong one lets every button out and the search starts again
// from the first of the order. Pressing all of them in order flashes the win look and wins.
#pragma once

#include <vector>

#include "minigames/minigame_controller.h"

namespace wisp {

class Collider;
class SwitchButtonController;

class SwitchMemoryMinigame : public MinigameController {
 public:
  static constexpr int kRedraws = 1000;        // draws per position before a repeat is accepted
  static constexpr float kFlashStep = 0.15f;   // seconds of each step of the win flashing
  static constexpr int kFlashSteps = 5;

  std::vector<Ref<SwitchButtonController>> buttons;
  int layermask = -1;  // the layers a tap may hit (the buttons)
  // ---- run-time state ----
  std::vector<int> correctOrder;  // the hidden order of button indices
  int currentIndex = -1;          // position in correctOrder of the last correct press
  int lastIndex = -2;             // button index of the last correct press (−2: none)

  void StartGame() override;
  void OnButtonPress(Collider* collider);
  void ResetAll();

  void Update() override;

 private:
  void BuildOrder();
  Sequence WinSequence();
};

}  // namespace wisp
