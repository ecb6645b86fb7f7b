// The sound output. Window runs open the default output device (OpenAL); headless runs, and
// runs where no device can be opened, are silent: nothing is heard, and sources keep their own
// clocks either way, so whether a sound is playing reads the same in both. Until a device is
// opened the output is silent. The device forwards to an AudioOutput (audio_output.h); Open,
// which makes the OpenAL one, is defined with that backend (openal_output.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace wisp {

class AudioClip;
class AudioOutput;

class AudioDevice {
 public:
  // Opens the default output device; false (and a silent output, with a warning) when there is
  // none. Opening an open device does nothing.
  static bool Open();
  // OpenAL Soft's wave writer as the output: the mix goes, in real time, into a 16-bit mono WAV
  // file at 44100 Hz, complete once the output is closed. False (and a silent output) when it
  // cannot be opened.
  static bool OpenWaveWriter(const std::string& wavPath);
  // A silent output: no device, no audio library calls at all.
  static void OpenSilent();
  // Plays through `output` from now on (the previous one closes first); null is silence.
  static void Use(std::unique_ptr<AudioOutput> output);
  static void Close();
  static bool silent();

  // Voices: one clip playing on the device. A silent output hands out 0 and ignores the rest.
  using VoiceId = uint32_t;
  static VoiceId StartVoice(const AudioClip& clip, float gain, float pitch, bool loop);
  static void SetVoice(VoiceId voice, float gain, float pitch, bool loop);
  static void PauseVoice(VoiceId voice, bool paused);
  static void StopVoice(VoiceId voice);
  // Drops the device's copy of a clip (the clip is going away).
  static void ReleaseClip(const AudioClip& clip);
};

}  // namespace wisp
