/*
 * Runs a menu tutorial as a chain of steps linked by button presses. StartSequence records the
 * step, shows its object, adds listeners to the awaited button and locks the listed buttons. The
 * press hides the step and, where a next step is linked, starts that step and unlocks this step's
 * buttons. The next step is given either by reference or by id, and the preference key keeps a
 * step from starting twice.
 */
#include "tutorials/tutorial_sequence_controller.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"

namespace wisp {

// A step that starts with the menu but ran in an earlier session is not left on screen.
void TutorialSequenceController::Start() {
  // Without initAtStart the object stays as the scene set it, until an earlier step or an outside
  // call starts it.
  if (!initAtStart) return;
  if (Prefs::HasKey(FinishedKey())) Disable();
  else StartSequence();
}

void TutorialSequenceController::StartSequence() {
  // The presence of the key counts, not its value. This return also keeps a repeated start from
  // adding the listeners a second time.
  if (Prefs::HasKey(FinishedKey())) return;
  // Written at the start and not at the press, so a step the player left unfinished does not come
  // back. With id "shop" the key is "TutorialFinishedshop".
  Prefs::SetInt(FinishedKey(), 1);
  gameObject().SetActive(true);
  if (Button* button = nextStepWhenPressingButton.get()) {
    button->onClick.AddListener([this] { Disable(); }, this);
    if (nextStep) {
      // Captured by value, so the press starts the step linked now even if the field changes
      // later. The listener's number is kept so that RemoveListeners can take off this one alone.
      Ref<TutorialSequenceController> next = nextStep;
      nextStepListener_ = button->onClick.AddListener([next] {
        if (TutorialSequenceController* step = next.get()) step->StartSequence();
      }, this);
      button->onClick.AddListener([this] { RemoveListeners(); }, this);
      button->onClick.AddListener([this] { ReEnableButtons(); }, this);
    }
    if (!nextStepID.empty()) {
      // Only the id is captured; the step is searched for at the press, so it need not be in the
      // scene yet when this one starts.
      const std::string stepId = nextStepID;
      button->onClick.AddListener([stepId] {
        if (TutorialSequenceController* step = FindStep(stepId)) step->StartSequence();
      }, this);
      button->onClick.AddListener([this] { ReEnableButtons(); }, this);
    }
  }
  // Applies to the whole list, so the awaited button must not be in buttonsToDisable, or it would
  // be locked with the rest.
  SetButtonsInteractable(false);
}

TutorialSequenceController* TutorialSequenceController::FindStep(const std::string& stepId) {
  // Steps waiting for their turn may be inactive, so the search includes them. The first match is
  // taken if ids repeat, and null is returned if none fits.
  for (TutorialSequenceController* step : SceneManager::Get().FindObjectsOfType<TutorialSequenceController>(/*includeInactive=*/true))
    if (step->id == stepId) return step;
  return nullptr;
}

void TutorialSequenceController::SetButtonsInteractable(bool interactable) {
  for (const Ref<Button>& b : buttonsToDisable)
    if (Button* button = b.get()) button->SetInteractable(interactable);
}

void TutorialSequenceController::ReEnableButtons() { SetButtonsInteractable(true); }

void TutorialSequenceController::RemoveListeners() {
  if (Button* button = nextStepWhenPressingButton.get()) button->onClick.RemoveListener(nextStepListener_);
  nextStepListener_ = 0;
}

void TutorialSequenceController::Disable() { gameObject().SetActive(false); }

WISP_COMPONENT(TutorialSequenceController, Component) {
  t.Field("initAtStart", &TutorialSequenceController::initAtStart);
  t.Field("id", &TutorialSequenceController::id);
  t.Field("nextStepWhenPressingButton", &TutorialSequenceController::nextStepWhenPressingButton);
  t.Field("nextStep", &TutorialSequenceController::nextStep);
  t.Field("nextStepID", &TutorialSequenceController::nextStepID);
  t.Field("buttonsToDisable", &TutorialSequenceController::buttonsToDisable);
  // Component has a StartSequence of its own, brought in by the using declaration, so the cast is
  // needed to pick the overload without arguments.
  t.Method("StartSequence", static_cast<void (TutorialSequenceController::*)()>(&TutorialSequenceController::StartSequence));
  t.Method("ReEnableButtons", &TutorialSequenceController::ReEnableButtons);
  t.Method("RemoveListeners", &TutorialSequenceController::RemoveListeners);
  t.Method("Disable", &TutorialSequenceController::Disable);
}

}  // namespace wisp
