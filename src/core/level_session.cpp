/*
 * Forwards questions and commands about the running level to the game manager. Most functions go
 * through existing(), so without a manager they answer null, false or an empty name, or do
 * nothing. OnStartLevel goes through get() instead, because it has to return a reference to a real
 * list. The level index and the mode come from static members and need no manager.
 */
#include "core/level_session.h"

#include "core/camera_manager.h"
#include "core/game_manager.h"
#include "core/hud_manager.h"
#include "core/level_view.h"
#include "core/main_menu_manager.h"
#include "core/player_character.h"
#include "core/lighting_manager.h"

namespace wisp::LevelSession {

// The list is a member of the manager, so the reference must not be kept beyond the manager's
// life.
EventList& OnStartLevel() { return GameManager::get()->OnStartLevel; }

bool Started() {
  GameManager* game = GameManager::existing();
  return game && game->levelStarted();
}

// Looks the manager up with existing(), so a component unsubscribing during teardown does not
// create a new one.
void StopListening(const Component* owner) {
  if (GameManager* game = GameManager::existing()) game->OnStartLevel.RemoveListenersOf(owner);
}

PlayerCharacter* CurrentCharacter() {
  GameManager* game = GameManager::existing();
  return game ? game->currentMainCharacter.get() : nullptr;
}

HUDManager* Hud() {
  GameManager* game = GameManager::existing();
  return game ? game->hudManager.get() : nullptr;
}

CameraManager* Cameras() {
  GameManager* game = GameManager::existing();
  return game ? game->camManager.get() : nullptr;
}

MainMenuManager* Menu() {
  GameManager* game = GameManager::existing();
  return game ? game->menuManager.get() : nullptr;
}

int CurrentLevelIndex() { return GameManager::currentLevelIndex(); }
GameMode CurrentGameMode() { return GameManager::currentGameMode; }

// Needs both a manager and a current level; the name is the object's, not LevelView::label.
std::string CurrentLevelName() {
  GameManager* game = GameManager::existing();
  LevelView* level = game ? game->currentLevel.get() : nullptr;
  return level ? level->gameObject().name() : std::string();
}

LightingManager* Lights() {
  GameManager* game = GameManager::existing();
  return game ? game->lightManager.get() : nullptr;
}

void EnableJoystick(bool enable) {
  if (GameManager* game = GameManager::existing()) game->EnableJoystick(enable);
}

void EndLevel(bool win, float delay) {
  if (GameManager* game = GameManager::existing()) game->EndLevel(win, delay);
}

}  // namespace wisp::LevelSession
