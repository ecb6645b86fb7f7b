/*
 * Plays music and one-shot effects through two sources on one persistent object, and keeps the two
 * volumes in the preferences. TheSpeaker creates that object on first use, and the play functions
 * go through it. Volumes act on the mixer groups, so Install and the setters need no speaker.
 */
#include "core/game_audio.h"

#include <algorithm>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"

namespace wisp {

namespace {

constexpr float kMusicLevel = 0.35f;  // the tunes sit under the effects
constexpr const char* kClick = "click";

struct Speaker {
  Ref<AudioSource> music;
  Ref<AudioSource> effects;
};

Speaker& TheSpeaker() {
  static Speaker speaker;
  // Also rebuilds the pair if either reference has gone empty.
  if (!speaker.music || !speaker.effects) {
    Object& o = Object::Create("Game Audio");
    DontDestroyOnLoad(o);
    AudioSource& music = o.AddComponent<AudioSource>();
    music.playOnAwake = false;
    music.loop = true;
    music.volume = kMusicLevel;
    music.group = AudioGroup::Music;
    AudioSource& effects = o.AddComponent<AudioSource>();
    effects.playOnAwake = false;
    speaker = {&music, &effects};
  }
  return speaker;
}

// Percent to mixer level, held within 0 to 1: 35 gives 0.35 and 150 gives 1.
float Fraction(int percent) { return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f; }

}  // namespace

void GameAudio::Install() {
  AudioMixer::SetVolume(AudioGroup::Music, Fraction(Prefs::GetInt(kMusicVolumeKey, 100)));
  AudioMixer::SetVolume(AudioGroup::Effects, Fraction(Prefs::GetInt(kEffectsVolumeKey, 100)));
  Button::SetClickObserver([](Button&) { PlayEffect(kClick, 0.7f); });
}

void GameAudio::SetMusicVolume(int percent) {
  Prefs::SetInt(kMusicVolumeKey, std::clamp(percent, 0, 100));
  AudioMixer::SetVolume(AudioGroup::Music, Fraction(percent));
}

void GameAudio::SetEffectsVolume(int percent) {
  Prefs::SetInt(kEffectsVolumeKey, std::clamp(percent, 0, 100));
  AudioMixer::SetVolume(AudioGroup::Effects, Fraction(percent));
}

void GameAudio::PlayMusic(const std::string& clip) {
  AudioSource& music = *TheSpeaker().music;
  if (clip.empty()) {
    music.Stop();
    return;
  }
  // After a stop the clip name remains, so isPlaying is tested too; otherwise the same tune would
  // not start again.
  if (music.clip == clip && music.isPlaying()) return;
  music.clip = clip;
  music.Play();
}

void GameAudio::PlayEffect(const std::string& clip, float volume) { TheSpeaker().effects->PlayOneShot(clip, volume); }

}  // namespace wisp
