// The game's sounds that belong to no one object: the music of the menu and of the levels, the
// jingles at the end of a level, the click of every button and the voices of the people. They
// play from one speaker that outlives scene reloads, so a click that changes the level is heard
// in full, and the music keeps its place when the same tune goes on.
#pragma once

#include <string>

namespace wisp {

namespace GameAudio {

inline constexpr const char* kMusicVolumeKey = "MusicVolume";      // 0..100
inline constexpr const char* kEffectsVolumeKey = "EffectsVolume";  // 0..100

// Reads the volumes from the store and clicks every button (once, at start-up).
void Install();

void SetMusicVolume(int percent);
void SetEffectsVolume(int percent);

// Loops `clip` as the music; the same clip again keeps playing. An empty name stops the music.
void PlayMusic(const std::string& clip);
void PlayEffect(const std::string& clip, float volume = 1);

}  // namespace GameAudio

}  // namespace wisp
