/*
 * Holds the shared opening and closing of a minigame. A subclass may add to StartGame or put off
 * OnWinGame, but has to call the version here, since the object's visibility, the instruction and
 * the joystick are handled in these two methods.
 */
#include "minigames/minigame_controller.h"

#include "core/hud_manager.h"
#include "core/level_session.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void MinigameController::Start() {
  if (autoStart) StartGame();
}

void MinigameController::StartGame() {
  gameObject().SetActive(true);
  LevelSession::EnableJoystick(false);
  if (!tutorialText.empty())
    if (HUDManager* hud = LevelSession::Hud()) hud->ShowInstruction(tutorialText);
}

void MinigameController::OnWinGame() {
  if (!tutorialText.empty())
    if (HUDManager* hud = LevelSession::Hud()) hud->HideInstruction();
  gameObject().SetActive(false);
  OnMinigameWin.Invoke();
  // Comes after the win list, so the joystick ends up enabled even if a handler run by Invoke
  // switched it off.
  LevelSession::EnableJoystick(true);
}

WISP_COMPONENT(MinigameController, Component) {
  t.Field("autoStart", &MinigameController::autoStart);
  t.Field("OnMinigameWin", &MinigameController::OnMinigameWin);
  t.Field("tutorialText", &MinigameController::tutorialText);
  t.Field("isPlaying", &MinigameController::isPlaying);
  t.Method("StartGame", &MinigameController::StartGame);
  t.Method("OnWinGame", &MinigameController::OnWinGame);
}

}  // namespace wisp
