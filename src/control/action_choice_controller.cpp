/*
 * Puts a two-way choice to the player and fires the event list that matches the answer.
 * DisplayOptionPanel sets up the scene and hands the HUD panel a callback, which leads to
 * OnPickOption.
 */
#include "control/action_choice_controller.h"

#include "control/ui_action_choice_controller.h"
#include "core/level_session.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void ActionChoiceController::DisplayOptionPanel() {
  UIActionChoiceController* panel = UIActionChoiceController::OfHUD();
  // The panel is looked up before anything is changed, so this early return leaves camera,
  // joystick and ghost untouched.
  if (!panel) {
    Log::Error(gameObject().name() + ": ActionChoiceController.DisplayOptionPanel: the HUD has no action choice panel "
               "(HUDManager.uIActionChoiceController)");
    return;
  }
  if (Object* cam = specialCam.get()) cam->SetActive(true);
  LevelSession::EnableJoystick(false);
  // A level without a current ghost still gets its choice; only the freezing is skipped.
  if (GhostCharacter* ghost = LevelSession::CurrentGhost()) {
    if (CharacterPlayerMovement* movement = ghost->movement.get()) movement->DisableMovement(true);
    ghost->DisablePossession(true);
  }
  // The answer comes later, when this component may be gone, so the callback checks a Ref before
  // using it.
  Ref<ActionChoiceController> self(this);
  panel->ShowPickingPanel(
      [self](bool isOptionA) {
        if (self) self->OnPickOption(isOptionA);
      },
      optionAText, optionBText);
}

// True stands for option A and false for option B, as in the panel's callback.
void ActionChoiceController::OnPickOption(bool isOptionA) {
  if (isOptionA) OnPickOptionA.Invoke();
  else OnPickOptionB.Invoke();
}

WISP_COMPONENT(ActionChoiceController, Component) {
  t.Field("specialCam", &ActionChoiceController::specialCam);
  t.Field("optionAText", &ActionChoiceController::optionAText);
  t.Field("optionBText", &ActionChoiceController::optionBText);
  t.Field("OnPickOptionA", &ActionChoiceController::OnPickOptionA);
  t.Field("OnPickOptionB", &ActionChoiceController::OnPickOptionB);
  t.Method("DisplayOptionPanel", &ActionChoiceController::DisplayOptionPanel);
  t.Method("OnPickOption", &ActionChoiceController::OnPickOption);
}

}  // namespace wisp
