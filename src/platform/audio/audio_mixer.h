// The volume of each group of sounds (music, effects), applied on top of every source's own
// volume, so that a player can turn the music down without losing the clicks.
#pragma once

#include <cstdint>

namespace wisp {

enum class AudioGroup : int32_t { Effects = 0, Music = 1 };

class AudioMixer {
 public:
  static float volume(AudioGroup group);  // 0..1, 1 until set
  static void SetVolume(AudioGroup group, float volume);
  // Counts the changes, so sources know when to send their levels again.
  static uint32_t generation();
};

}  // namespace wisp
