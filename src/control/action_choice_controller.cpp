#include "control/action_choice_controller.h"

#include "control/ui_action_choice_controller.h"
#include "core/level_session.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void ActionChoiceController::DisplayOptionPanel() {
  if (Object* cam = specialCam.get()) cam->SetActive(true);
  LevelSession::EnableJoystick(false);
  if (GhostCharacter* ghost = LevelSession::CurrentGhost()) {
    if (CharacterPlayerMovement* movement = ghost->movement.get()) movement->DisableMovement(true);
    ghost->DisablePossession(true);
  }
  if (UIActionChoiceController* panel = UIActionChoiceController::OfHUD()) {
    Ref<ActionChoiceController> self(this);
    panel->ShowPickingPanel([self](bool isOptionA) {
      if (self) self->OnPickOption(isOptionA);
    });
  }
}

void ActionChoiceController::OnPickOption(bool isOptionA) {
  if (isOptionA) OnPickOptionA.Invoke();
  else OnPickOptionB.Invoke();
}

WISP_COMPONENT(ActionChoiceController, Component) {
  t.Field("specialCam", &ActionChoiceController::specialCam);
  t.Field("OnPickOptionA", &ActionChoiceController::OnPickOptionA);
  t.Field("OnPickOptionB", &ActionChoiceController::OnPickOptionB);
  t.Method("DisplayOptionPanel", &ActionChoiceController::DisplayOptionPanel);
  t.Method("OnPickOption", &ActionChoiceController::OnPickOption);
}

}  // namespace wisp
