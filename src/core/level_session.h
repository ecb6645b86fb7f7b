// The level being played, as the subsystems above core see it: the broadcast when a level starts,
// the ghost the player steers, the joystick switch, the end of the level, and the HUD and cameras
// the level shares. Nothing outside core reaches the game manager except through here.
//
// With no game manager in the scene (a bare test scene), reads are empty and the switches do
// nothing; subscribing to the level start creates the manager, as the level's objects wake before
// the level starts.
#pragma once

#include <string>

#include "core/game_mode.h"
#include "platform/reflect/event_list.h"

namespace wisp {

class PlayerCharacter;
class HUDManager;
class CameraManager;
class MainMenuManager;
class LightingManager;

namespace LevelSession {

// Invoked when the player starts the level (PLAY, or at once for a restart).
EventList& OnStartLevel();
// The level has started; false on the menu before PLAY.
bool Started();
// Drops every level-start listener owned by `owner`; safe while the scene is torn down.
void StopListening(const Component* owner);

// The character the player controls in this scene, or null. The ghost's folder reads it as the
// ghost: LevelSession::CurrentGhost() in ghost/main_character.h.
PlayerCharacter* CurrentCharacter();
HUDManager* Hud();
CameraManager* Cameras();
LightingManager* Lights();

MainMenuManager* Menu();
// The stored level index (zero-based) and the name of the level root's object ("" without one).
int CurrentLevelIndex();
GameMode CurrentGameMode();
std::string CurrentLevelName();

void EnableJoystick(bool enable);
// Ends the level as won or lost; the results screen follows after `delay` seconds.
void EndLevel(bool win, float delay);

}  // namespace LevelSession
}  // namespace wisp
