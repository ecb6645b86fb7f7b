#include "platform/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"

namespace wisp {

namespace {

struct Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::map<const AudioClip*, ALuint> buffers;
  std::map<ALuint, const AudioClip*> voices;  // source -> the clip it plays
};

Output& Out() {
  static Output output;
  return output;
}

bool IsOpen() { return Out().context != nullptr; }

ALuint BufferOf(const AudioClip& clip) {
  Output& o = Out();
  if (auto it = o.buffers.find(&clip); it != o.buffers.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const PcmSound& pcm = clip.pcm();
  alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
               static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  o.buffers.emplace(&clip, buffer);
  return buffer;
}

void DeleteVoice(ALuint source) {
  alSourceStop(source);
  alDeleteSources(1, &source);
  Out().voices.erase(source);
}

// OpenAL wants a pitch above 0; a stopped clock is the source's business.
float AlPitch(float pitch) { return std::clamp(pitch, 0.01f, 8.0f); }

}  // namespace

bool AudioDevice::Open() {
  if (IsOpen()) return true;
  Output& o = Out();
  o.device = alcOpenDevice(nullptr);
  if (o.device) o.context = alcCreateContext(o.device, nullptr);
  if (!o.context || !alcMakeContextCurrent(o.context)) {
    if (o.context) alcDestroyContext(o.context);
    if (o.device) alcCloseDevice(o.device);
    o = Output{};
    Log::Warning("audio: no output device could be opened; sounds are silent");
    return false;
  }
  const ALCchar* name = alcGetString(o.device, ALC_DEVICE_SPECIFIER);
  Log::Debug(std::string("audio: playing on ") + (name ? name : "the default device"));
  return true;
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

void AudioDevice::Close() {
  if (!IsOpen()) return;
  Output& o = Out();
  while (!o.voices.empty()) DeleteVoice(o.voices.begin()->first);
  for (auto& [clip, buffer] : o.buffers) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(o.context);
  alcCloseDevice(o.device);
  o = Output{};
}

bool AudioDevice::silent() { return !IsOpen(); }

AudioDevice::VoiceId AudioDevice::StartVoice(const AudioClip& clip, float gain, float pitch, bool loop) {
  if (!IsOpen()) return 0;
  const ALuint buffer = BufferOf(clip);
  if (!buffer) return 0;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sounds are not placed in space
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_PITCH, AlPitch(pitch));
  alSourcePlay(source);
  Out().voices.emplace(source, &clip);
  return source;
}

void AudioDevice::SetVoice(VoiceId voice, float gain, float pitch, bool loop) {
  if (!IsOpen() || !Out().voices.contains(voice)) return;
  alSourcef(voice, AL_GAIN, gain);
  alSourcef(voice, AL_PITCH, AlPitch(pitch));
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::PauseVoice(VoiceId voice, bool paused) {
  if (!IsOpen() || !Out().voices.contains(voice)) return;
  if (paused) alSourcePause(voice);
  else alSourcePlay(voice);
}

void AudioDevice::StopVoice(VoiceId voice) {
  if (IsOpen() && Out().voices.contains(voice)) DeleteVoice(voice);
}

void AudioDevice::ReleaseClip(const AudioClip& clip) {
  if (!IsOpen()) return;
  Output& o = Out();
  auto it = o.buffers.find(&clip);
  if (it == o.buffers.end()) return;
  std::vector<ALuint> playing;
  for (const auto& [source, playingClip] : o.voices)
    if (playingClip == &clip) playing.push_back(source);
  for (ALuint source : playing) DeleteVoice(source);
  alDeleteBuffers(1, &it->second);
  o.buffers.erase(it);
}

}  // namespace wisp
