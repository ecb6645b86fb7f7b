// The OpenAL sound output: one source per voice, one buffer per clip, made on first play.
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
#include "platform/audio/audio_output.h"
#include "platform/log/log.h"

namespace wisp {

namespace {

// OpenAL wants a pitch above 0; a stopped clock is the source's business.
float AlPitch(float pitch) { return std::clamp(pitch, 0.01f, 8.0f); }

// A voice id is the OpenAL source name itself, and voices_ lists the ids that are still valid. A
// sound that has played out stays listed until StopVoice, ReleaseClip or the destructor deletes
// it, so the caller has to stop voices that end by themselves.
class OpenAlOutput : public AudioOutput {
 public:
  // The default output device, or null when none can be opened.
  static std::unique_ptr<OpenAlOutput> OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // Either step can fail with the device already open, so whatever was made is released here,
    // context before device.
    if (!context || !alcMakeContextCurrent(context)) {
      if (context) alcDestroyContext(context);
      if (device) alcCloseDevice(device);
      return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Debug(std::string("audio: playing on ") + (name ? name : "the default device"));
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context));
  }

  // The order matters: OpenAL will not delete a buffer that a source still uses, so the voices go
  // first, then the buffers. The context must be current for both, and it is detached before it is
  // destroyed; the device closes last.
  ~OpenAlOutput() override {
    while (!voices_.empty()) DeleteVoice(voices_.begin()->first);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  AudioDevice::VoiceId StartVoice(const AudioClip& clip, float gain, float pitch, bool loop) override {
    const ALuint buffer = BufferOf(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    // A device has a limited number of sources. When they run out the caller gets 0, and the sound
    // goes unheard.
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sounds are not placed in space
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, AlPitch(pitch));
    alSourcePlay(source);
    voices_.emplace(source, &clip);
    return source;
  }

  void SetVoice(AudioDevice::VoiceId voice, float gain, float pitch, bool loop) override {
    // Turns away 0 and ids whose source is already deleted, for example by ReleaseClip.
    if (!voices_.contains(voice)) return;
    alSourcef(voice, AL_GAIN, gain);
    alSourcef(voice, AL_PITCH, AlPitch(pitch));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }

  void PauseVoice(AudioDevice::VoiceId voice, bool paused) override {
    if (!voices_.contains(voice)) return;
    if (paused) alSourcePause(voice);
    else alSourcePlay(voice);
  }

  void StopVoice(AudioDevice::VoiceId voice) override {
    if (voices_.contains(voice)) DeleteVoice(voice);
  }

  void ReleaseClip(const AudioClip& clip) override {
    auto it = buffers_.find(&clip);
    if (it == buffers_.end()) return;
    // The sources are collected first because DeleteVoice erases from voices_, which would
    // invalidate the iterator of a loop over that map.
    std::vector<ALuint> playing;
    for (const auto& [source, playingClip] : voices_)
      if (playingClip == &clip) playing.push_back(source);
    for (ALuint source : playing) DeleteVoice(source);
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
  }

 private:
  OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  // Uploads a clip once and reuses the buffer for later voices. The key is the clip's address,
  // which stays valid because the clip's destructor calls ReleaseClip. A failed upload is not
  // stored, so the next play tries again.
  ALuint BufferOf(const AudioClip& clip) {
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const PcmSound& pcm = clip.pcm();
    // OpenAL takes the size in bytes, at two per sample: 44100 samples are passed as 88200.
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_.emplace(&clip, buffer);
    return buffer;
  }

  // Takes the id by value, since the destructor passes a key of the very map entry erased here.
  void DeleteVoice(ALuint source) {
    alSourceStop(source);
    alDeleteSources(1, &source);
    voices_.erase(source);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<const AudioClip*, ALuint> buffers_;
  std::map<ALuint, const AudioClip*> voices_;  // source -> the clip it plays
};

}  // namespace

bool AudioDevice::Open() {
  // An output installed through Use also counts as open and is kept.
  if (!silent()) return true;
  std::unique_ptr<OpenAlOutput> output = OpenAlOutput::OpenDefault();
  if (!output) {
    Log::Warning("audio: no output device could be opened; sounds are silent");
    return false;
  }
  Use(std::move(output));
  return true;
}

// OpenAL Soft reads its back end from ALSOFT_DRIVERS and then the file named by ALSOFT_CONF,
// before the first device opens.
bool AudioDevice::OpenWaveWriter(const std::string& wavPath) {
  // Open returns early while an output is installed, so the current one has to go first.
  Close();
  const std::string config = wavPath + ".alsoft.conf";
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // Open runs.
  std::ofstream(config) << "[general]\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
                        << "[wave]\nfile=" << wavPath << "\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", config.c_str(), 1);
  const bool open = Open();
  // The settings have been read by now, so the file can go whether or not the device opened. The
  // two environment variables stay set.
  std::remove(config.c_str());
  return open;
}

}  // namespace wisp
