#include "platform/audio/audio_device.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

// OpenAL Soft reads its back end from ALSOFT_DRIVERS and then the file named by ALSOFT_CONF,
// before the first device opens.
bool AudioDevice::OpenWaveWriter(const std::string& wavPath) {
  Close();
  const std::string config = wavPath + ".alsoft.conf";
  std::ofstream(config) << "[general]\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
                        << "[wave]\nfile=" << wavPath << "\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", config.c_str(), 1);
  const bool open = Open();
  std::remove(config.c_str());
  return open;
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

void AudioDevice::ReleaseClip(const AudioClip& clip) {
  if (Output()) Output()->ReleaseClip(clip);
}

}  // namespace wisp
