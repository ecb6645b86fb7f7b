/*
 * Holds the single output of the process and forwards voice calls to it. Having no output is the
 * silent state, so Close and OpenSilent are the same step, and each forwarding call checks for an
 * output first.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/audio_output.h"

namespace wisp {

namespace {
std::unique_ptr<AudioOutput>& Output() {
  static std::unique_ptr<AudioOutput> output;
  return output;
}
}  // namespace

void AudioDevice::Use(std::unique_ptr<AudioOutput> output) {
  Output().reset();  // the old output lets go of its device before the new one opens
  Output() = std::move(output);
}

void AudioDevice::OpenSilent() { Close(); }

void AudioDevice::Close() { Use(nullptr); }

bool AudioDevice::silent() { return !Output(); }

AudioDevice::VoiceId AudioDevice::StartVoice(const AudioClip& clip, float gain, float pitch, bool loop) {
  return Output() ? Output()->StartVoice(clip, gain, pitch, loop) : 0;
}

void AudioDevice::SetVoice(VoiceId voice, float gain, float pitch, bool loop) {
  if (Output()) Output()->SetVoice(voice, gain, pitch, loop);
}

void AudioDevice::PauseVoice(VoiceId voice, bool paused) {
  if (Output()) Output()->PauseVoice(voice, paused);
}

void AudioDevice::StopVoice(VoiceId voice) {
  if (Output()) Output()->StopVoice(voice);
}

// Reached from the destructor of every clip, so it has to work when no output is installed.
void AudioDevice::ReleaseClip(const AudioClip& clip) {
  if (Output()) Output()->ReleaseClip(clip);
}

}  // namespace wisp
