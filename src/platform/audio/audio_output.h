// A sound output behind AudioDevice: the backend that plays voices (OpenAL in the window,
// openal_output.cpp). With none installed the device is silent.
#pragma once

#include "platform/audio/audio_device.h"

namespace wisp {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // 0 when the clip cannot be played.
  virtual AudioDevice::VoiceId StartVoice(const AudioClip& clip, float gain, float pitch, bool loop) = 0;
  virtual void SetVoice(AudioDevice::VoiceId voice, float gain, float pitch, bool loop) = 0;
  virtual void PauseVoice(AudioDevice::VoiceId voice, bool paused) = 0;
  virtual void StopVoice(AudioDevice::VoiceId voice) = 0;
  virtual void ReleaseClip(const AudioClip& clip) = 0;
};

}  // namespace wisp
