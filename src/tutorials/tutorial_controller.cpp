/*
 * Shows a hint when its trigger arrives: the level-start event, a direct Display call, or
 * DelayedDisplay, which waits first and then goes the same way. Display applies the camera and
 * freeze, schedules the ending, passes the text to the shared HUD and records the hint. EndAfter
 * later takes these effects back and reports the end through onTutorialOver.
 */
#include "tutorials/tutorial_controller.h"

#include "core/level_session.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/store/prefs.h"
#include "tutorials/tutorial_hud_manager.h"

namespace wisp {

// "Tap anywhere to possess the ball" in Level_001 gives "Tuto_Tap anywheLevel_001". Hints in one
// level whose texts begin with the same ten characters share a key, and changing those characters
// makes a hint count as new.
std::string TutorialController::ShownKey() const {
  return kKeyPrefix + displayText.substr(0, kKeyTextLength) + LevelSession::CurrentLevelName();
}

void TutorialController::Start() {
  if (showOnlyOnce && Prefs::GetInt(ShownKey(), 0) == 1) return;
  if (!startWithLevel) return;
  LevelSession::OnStartLevel().AddListener([this] { Display(); }, this);
}

void TutorialController::OnDestroy() { LevelSession::StopListening(this); }

void TutorialController::FreezePlayer(bool freeze) {
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  // The argument goes straight to DisableMovement, so true stops the player. Without a current
  // ghost, or with one that has no movement component, nothing happens.
  if (CharacterPlayerMovement* movement = ghost ? ghost->movement.get() : nullptr) movement->DisableMovement(freeze);
}

// A hint recorded as shown is not shown again, whether the level start or an event asks for it.
void TutorialController::Display() {
  if (showOnlyOnce && Prefs::GetInt(ShownKey(), 0) == 1) return;
  if (Object* cam = enableCamAtStart.get()) {
    cam->SetActive(true);
    LevelSession::EnableJoystick(false);
    FreezePlayer(true);
  }
  // Scheduled apart from the text below, so a hint that has only a camera still gives control back
  // when its time is up.
  if (disableAfterSeconds != 0) StartSequence(EndAfter(disableAfterSeconds));
  TutorialHUDManager* hud = TutorialHUDManager::current();
  // An empty text makes a camera-only hint: the HUD is not asked, and its busy flag stays free for
  // another hint.
  if (!displayText.empty() && hud && !hud->isDisplayingTuto)
    hud->DisplayTutorial(showOnUpperScreen ? TutorialType::UpperScreen : TutorialType::Standar, displayText);
  if (showOnlyOnce) Prefs::SetInt(ShownKey(), 1);
  onTutorialShown.Invoke();
}

Sequence TutorialController::EndAfter(float seconds) {
  co_await Wait(seconds);
  if (Object* cam = enableCamAtStart.get()) cam->SetActive(false);
  if (TutorialHUDManager* hud = TutorialHUDManager::current()) hud->HideLastTutorial();
  LevelSession::EnableJoystick(true);
  FreezePlayer(false);
  // Raised last, so listeners find the camera off, the text hidden and the player able to move.
  onTutorialOver.Invoke();
}

// The shown check is made by Display after the wait, not here. With showOnlyOnce, two requests
// within the delay therefore show the hint once: the first records it and the second returns.
void TutorialController::DelayedDisplay() { StartSequence(DisplayAfter(delay)); }

Sequence TutorialController::DisplayAfter(float seconds) {
  co_await Wait(seconds);
  Display();
}

void TutorialController::ShowRotatingTuto() {
  if (TutorialHUDManager* hud = TutorialHUDManager::current()) hud->ShowRotatinTuto();
}

WISP_COMPONENT(TutorialController, Component) {
  t.Field("startWithLevel", &TutorialController::startWithLevel);
  t.Field("showOnlyOnce", &TutorialController::showOnlyOnce);
  t.Field("enableCamAtStart", &TutorialController::enableCamAtStart);
  t.Field("disableAfterSeconds", &TutorialController::disableAfterSeconds);
  t.Field("delay", &TutorialController::delay);
  t.Field("displayText", &TutorialController::displayText);
  t.Field("showOnUpperScreen", &TutorialController::showOnUpperScreen);
  t.Field("onTutorialShown", &TutorialController::onTutorialShown);
  t.Field("onTutorialOver", &TutorialController::onTutorialOver);
  t.Method("Display", &TutorialController::Display);
  t.Method("DelayedDisplay", &TutorialController::DelayedDisplay);
  t.Method("ShowRotatingTuto", &TutorialController::ShowRotatingTuto);
}

}  // namespace wisp
