/*
 * Keeps one volume per group and a change counter, which sources compare with the value they last
 * saw.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <array>

namespace wisp {

namespace {
struct Levels {
  std::array<float, 2> volumes{1, 1};
  uint32_t generation = 0;
};
Levels& State() {
  static Levels levels;
  return levels;
}
size_t Index(AudioGroup group) { return group == AudioGroup::Music ? 1 : 0; }
}  // namespace

float AudioMixer::volume(AudioGroup group) { return State().volumes[Index(group)]; }

void AudioMixer::SetVolume(AudioGroup group, float volume) {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  float& current = State().volumes[Index(group)];
  // Setting 1.5 on a fresh group clamps to 1, equals the current volume and leaves the counter
  // alone, so no source resends its levels.
  if (current == v) return;
  current = v;
  ++State().generation;
}

uint32_t AudioMixer::generation() { return State().generation; }

}  // namespace wisp
