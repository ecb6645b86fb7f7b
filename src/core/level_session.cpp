#include "core/level_session.h"

#include "core/camera_manager.h"
#include "core/game_manager.h"
#include "core/hud_manager.h"
#include "core/lighting_manager.h"
#include "ghost/ghost_character.h"

namespace wisp::LevelSession {

EventList& OnStartLevel() { return GameManager::get()->OnStartLevel; }

void StopListening(const Component* owner) {
  if (GameManager* game = GameManager::existing()) game->OnStartLevel.RemoveListenersOf(owner);
}

GhostCharacter* CurrentGhost() {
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
