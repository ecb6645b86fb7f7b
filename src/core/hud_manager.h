// The hub of the in-level interface: the countdown label, the restart button (shown while a level
// plays; the scene wires it to the game manager's RestartFromIngame), and the panels other parts
// of the game open during a level.
#pragma once

#include <string>

#include "core/tap_contest.h"
#include "platform/scene/component.h"

namespace wisp {

class Text;

class HUDManager : public Component {
 public:
  Ref<Text> countdownText;
  Ref<Object> ingameGiftUIController;  // the in-level gift panel (a collection component on it)
  Ref<Object> uIActionChoiceController;  // the object of the action choice panel
  Ref<Object> restartButton;

  void Start() override;
  void OnDestroy() override;
  Ref<TapContest> tapMinigame;  // the tap-to-escape contest
  Ref<Text> instructionText;    // the one-line instruction at the top of the screen

  Text* GetCountdownLabel() const;
  // Both start the tap contest; the callback receives true when the player wins.
  void StartEscapingMinigame(TapContest::Result onFinish);
  void StartTapMinigame(TapContest::Result onFinish);
  // Shows `text` on the instruction line (an empty text hides it); HideInstruction clears it.
  void ShowInstruction(const std::string& text);
  void HideInstruction();
};

}  // namespace wisp
