/*
 * Keeps a software clock for each voice of a source and mirrors the voices to AudioDevice. Play
 * and PlayOneShot start voices; LateUpdate moves their clocks by unscaled time, ends the finished
 * ones and sends changed levels. The device is told what to do but not asked what is playing, so
 * isPlaying rests on main_, oneShots_ and paused_ alone. A voice must go through EndVoice before
 * its record is dropped, because the id needed to stop it goes with the record.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

const std::shared_ptr<const AudioClip>& AudioSource::MainClip() {
  // Loads again when the name changed, and also when the last load of a non-empty name gave null,
  // so a sound that appears later is picked up.
  if (clip != mainClipName_ || (!mainClip_ && !clip.empty())) {
    mainClipName_ = clip;
    mainClip_ = AudioClip::Load(clip);
  }
  return mainClip_;
}

float AudioSource::Gain(const Voice& v) const {
  if (mute) return 0.0f;
  // Only the source's own volume is capped at 1. A volumeScale of 2 at full volumes gives a gain
  // of 2.
  return std::clamp(volume, 0.0f, 1.0f) * std::max(v.volumeScale, 0.0f) * AudioMixer::volume(group);
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<const AudioClip> c, float volumeScale, bool looping) {
  Voice v;
  v.clip = std::move(c);
  v.volumeScale = volumeScale;
  v.loop = looping;
  v.startFrame = Time::frameCount();
  v.id = AudioDevice::StartVoice(*v.clip, Gain(v), pitch, looping);
  // A one-shot can be started on a paused source; it has to wait with the others until UnPause.
  if (paused_) AudioDevice::PauseVoice(v.id, true);
  return v;
}

void AudioSource::EndVoice(Voice& v) { AudioDevice::StopVoice(v.id); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Debug("audio: the source on \"" + gameObject().name() + "\" is disabled and plays nothing");
    return;
  }
  if (paused_) {
    UnPause();
    // With a main voice, Play on a paused source only resumes it. If just one-shots were paused,
    // they resume and the clip starts below.
    if (main_) return;
  }
  const std::shared_ptr<const AudioClip>& c = MainClip();
  if (!c) return;
  if (main_) EndVoice(*main_);
  main_ = StartVoice(c, 1, loop);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  if (std::shared_ptr<const AudioClip> c = AudioClip::Load(clipName))
    oneShots_.push_back(StartVoice(std::move(c), volumeScale, false));
}

void AudioSource::Stop() {
  if (main_) EndVoice(*main_);
  main_.reset();
  for (Voice& v : oneShots_) EndVoice(v);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (main_) AudioDevice::PauseVoice(main_->id, true);
  for (Voice& v : oneShots_) AudioDevice::PauseVoice(v.id, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (main_) AudioDevice::PauseVoice(main_->id, false);
  for (Voice& v : oneShots_) AudioDevice::PauseVoice(v.id, false);
}

bool AudioSource::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

bool AudioSource::Advance(Voice& v, double seconds, bool looping) {
  // LateUpdate can run in the frame that started the voice; counting that frame's time would put
  // the clock ahead of the sound.
  if (v.startFrame == Time::frameCount()) return true;  // started this frame
  const double length = v.clip->pcm().seconds();
  v.position += seconds * std::max(pitch, 0.0f);
  // The remainder copes with steps longer than the clip: position 2.3 in a 1 second clip becomes
  // 0.3. A looping clip of zero length skips this and ends, as 0 < 0 is false.
  if (looping && length > 0) {
    v.position = std::fmod(v.position, length);
    return true;
  }
  return v.position < length;
}

void AudioSource::SendLevels() {
  // Compares with what was last sent, so the device is called only after a change. New voices do
  // not depend on this, since StartVoice passes the current levels itself.
  if (volume == sentVolume_ && pitch == sentPitch_ && mute == sentMute_ && loop == sentLoop_ &&
      group == sentGroup_ && AudioMixer::generation() == sentMixer_)
    return;
  sentGroup_ = group;
  sentMixer_ = AudioMixer::generation();
  sentVolume_ = volume;
  sentPitch_ = pitch;
  sentMute_ = mute;
  sentLoop_ = loop;
  if (main_) AudioDevice::SetVoice(main_->id, Gain(*main_), pitch, loop);
  for (const Voice& v : oneShots_) AudioDevice::SetVoice(v.id, Gain(v), pitch, false);
}

void AudioSource::LateUpdate() {
  if (!paused_) {
    const double dt = Time::unscaledDeltaTime();
    if (main_ && !Advance(*main_, dt, loop)) {
      EndVoice(*main_);
      main_.reset();
    }
    // The predicate also stops the device voice, while its id is still at hand.
    std::erase_if(oneShots_, [&](Voice& v) {
      if (Advance(v, dt, false)) return false;
      EndVoice(v);
      return true;
    });
  }
  // Runs while paused as well, so a volume changed during a pause has reached the voices before
  // they resume.
  SendLevels();
  if (destroyWhenDone_ && !main_ && oneShots_.empty()) Destroy(gameObject());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSource* AudioSource::PlayClipAtPoint(const std::string& clipName, const Vec3& position, float volume,
                                          AudioGroup group) {
  Object& o = Object::Create("One shot audio");
  o.transform().SetPosition(position);
  AudioSource& s = o.AddComponent<AudioSource>();
  s.playOnAwake = false;
  s.clip = clipName;
  s.volume = volume;
  s.group = group;
  s.destroyWhenDone_ = true;
  s.Play();
  // Nothing started, for instance because the clip could not be loaded, so the temporary object
  // goes at once and the caller gets null.
  if (!s.isPlaying()) {
    Destroy(o);
    return nullptr;
  }
  return &s;
}

template <>
struct EnumNames<AudioGroup> {
  static constexpr const char* kTypeName = "AudioGroup";
  static constexpr EnumName kNames[] = {{"Effects", 0}, {"Music", 1}};
};

namespace {
// PlayOneShot is overloaded; this wrapper gives the registration one unambiguous function, at
// scale 1.
void PlayOneShotOf(AudioSource& s, const std::string& clipName) { s.PlayOneShot(clipName); }
}  // namespace

WISP_COMPONENT(AudioSource, Component) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("mute", &AudioSource::mute);
  t.Field("group", &AudioSource::group);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
  t.Setter("PlayOneShot", &PlayOneShotOf);
}

}  // namespace wisp
