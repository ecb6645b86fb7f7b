// A sound source on an object: its clip, volume, pitch and loop flag, played, paused and
// stopped, plus any number of one-shot clips layered on top. Playback runs in real time (the
// time scale does not slow it) and pitch changes the rate, so a clip at pitch 2 ends in half its
// length. A clip starts on the frame it is played and advances from the next frame on; whether
// the source is playing is known the same way with or without an output device.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class AudioSource : public Component {
 public:
  std::string clip;         // a name under content/Sounds, without ".wav"; empty: none
  float volume = 1;         // 0..1
  float pitch = 1;          // playback rate, 0 or more
  bool loop = false;
  bool playOnAwake = true;  // play the clip whenever the source becomes enabled
  bool mute = false;
  AudioGroup group = AudioGroup::Effects;  // its volume multiplies this source's

  // Plays the clip from its start (resumes it when paused). A disabled source plays nothing.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once on top of whatever plays, at volume × volumeScale.
  void PlayOneShot(const std::string& clipName) { PlayOneShot(clipName, 1); }
  void PlayOneShot(const std::string& clipName, float volumeScale);

  // True while the clip or a one-shot plays (not while paused).
  bool isPlaying() const;
  float time() const;  // seconds into the clip
  const AudioClip* currentClip() const { return main_ ? main_->clip.get() : nullptr; }

  // Plays a clip once from a temporary object at `position` that goes away when it ends, so the
  // sound is heard in full whatever happens to the object that asked for it.
  static AudioSource* PlayClipAtPoint(const std::string& clipName, const Vec3& position, float volume = 1,
                                      AudioGroup group = AudioGroup::Effects);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // seconds into the clip
    float volumeScale = 1;
    bool loop = false;
    int64_t startFrame = 0;
    AudioDevice::VoiceId id = 0;
  };
  Voice StartVoice(std::shared_ptr<const AudioClip> c, float volumeScale, bool looping);
  void EndVoice(Voice& v);
  bool Advance(Voice& v, double seconds, bool looping);  // false when it has ended
  float Gain(const Voice& v) const;
  void SendLevels();
  const std::shared_ptr<const AudioClip>& MainClip();

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  bool destroyWhenDone_ = false;
  std::shared_ptr<const AudioClip> mainClip_;
  std::string mainClipName_;
  float sentVolume_ = 1, sentPitch_ = 1;
  bool sentMute_ = false, sentLoop_ = false;
  AudioGroup sentGroup_ = AudioGroup::Effects;
  uint32_t sentMixer_ = 0;
};

}  // namespace wisp
