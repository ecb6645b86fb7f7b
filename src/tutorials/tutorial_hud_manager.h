// The tutorial HUD: one hint text at a time, at the standard place or at the upper edge of the
// screen, and two ready-made hint objects (the joystick hint and the rotating hint). A hint text
// asked for while another is shown is dropped, not queued. Levels and minigames below this
// folder reach it through core/tutorial_hooks.h.
#pragma once

#include <string>

#include "core/tutorial_hooks.h"
#include "platform/scene/component.h"
#include "platform/time/sequence.h"

namespace wisp {

class Text;

class TutorialHUDManager : public Component, public TutorialHooks {
 public:
  static constexpr float kRotatingHintTime = 2;  // seconds the rotating hint stays

  // Authored.
  Ref<Text> tutorialText;      // the standard place
  Ref<Text> upperScreenLabel;  // the upper edge
  Ref<Object> joystickTutorial;
  Ref<Object> rotatingTuto;

  // Run-time.
  Ref<Object> lastTutorial;  // the label object used last
  bool isDisplayingTuto = false;

  // The HUD of this scene, or null.
  static TutorialHUDManager* current();

  void Awake() override;
  void OnDestroy() override;

  void DisplayTutorial(TutorialType type, const std::string& text) override;
  void DisplayText(const std::string& text, bool upper);
  void HideText();
  void HideLastTutorial() override;
  void ShowRotatinTuto();
  void ShowJoystickTutorial();
  void HideJoystickTutorial();

 private:
  Sequence HideRotatingAfter(float seconds);
};

}  // namespace wisp
