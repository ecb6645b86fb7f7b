/*
 * Turns the level-start event into a call on the tutorial HUD. The HUD is looked up at each call
 * instead of being stored, so a scene without one just shows no hint.
 */
#include "tutorials/initial_tutorial_controller.h"

#include "core/level_session.h"
#include "platform/reflect/type_registry.h"
#include "tutorials/tutorial_hud_manager.h"

namespace wisp {

void InitialTutorialController::Start() {
  LevelSession::OnStartLevel().AddListener([this] { ShowJoystickTutorial(); }, this);
}

// The listener captures this, so it is dropped here; a later level start must not call into a
// destroyed component.
void InitialTutorialController::OnDestroy() { LevelSession::StopListening(this); }

void InitialTutorialController::ShowJoystickTutorial() {
  if (TutorialHUDManager* hud = TutorialHUDManager::current()) hud->ShowJoystickTutorial();
}

void InitialTutorialController::HideJoystickTutorial() {
  if (TutorialHUDManager* hud = TutorialHUDManager::current()) hud->HideJoystickTutorial();
}

WISP_COMPONENT(InitialTutorialController, Component) {
  t.Method("ShowJoystickTutorial", &InitialTutorialController::ShowJoystickTutorial);
  t.Method("HideJoystickTutorial", &InitialTutorialController::HideJoystickTutorial);
}

}  // namespace wisp
