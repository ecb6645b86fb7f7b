// One step of a menu tutorial: it shows its object, makes some buttons non-interactive and waits
// for one button, whose press ends the step and starts the next one (nextStep, or the step of
// the scene whose id is nextStepID). A step starts at most once per installation: starting
// records "TutorialFinished" + id.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace wisp {

class Button;

class TutorialSequenceController : public Component {
 public:
  static constexpr const char* kKeyPrefix = "TutorialFinished";

  bool initAtStart = false;
  std::string id;
  Ref<Button> nextStepWhenPressingButton;
  Ref<TutorialSequenceController> nextStep;
  std::string nextStepID;
  std::vector<Ref<Button>> buttonsToDisable;

  void Start() override;

  using Component::StartSequence;
  void StartSequence();
  void ReEnableButtons();
  void RemoveListeners();
  void Disable();

 private:
  std::string FinishedKey() const { return kKeyPrefix + id; }
  void SetButtonsInteractable(bool interactable);
  static TutorialSequenceController* FindStep(const std::string& stepId);

  int nextStepListener_ = 0;
};

}  // namespace wisp
