// The level being played, as the subsystems above core see it: the broadcast when a level starts,
// the ghost the player steers, the joystick switch, the end of the level, and the HUD and cameras
// the level shares. Nothing outside core reaches the game manager except through here.
//
// With no game manager in the scene (a bare test scene), reads are empty and the switches do
// nothing; subscribing to the level start creates the manager, as the level's objects wake before
// the level starts.
#pragma once

#include "platform/reflect/event_list.h"

namespace wisp {

class GhostCharacter;
class HUDManager;
class CameraManager;
class LightingManager;

namespace LevelSession {

// Invoked when the player starts the level (PLAY, or at once for a restart).
EventList& OnStartLevel();
// Drops every level-start listener owned by `owner`; safe while the scene is torn down.
void StopListening(const Component* owner);

// The ghost the player controls in this scene, or null.
GhostCharacter* CurrentGhost();
HUDManager* Hud();
CameraManager* Cameras();
LightingManager* Lights();

void EnableJoystick(bool enable);
// Ends the level as won or lost; the results screen follows after `delay` seconds.
void EndLevel(bool win, float delay);

}  // namespace LevelSession
}  // namespace wisp
