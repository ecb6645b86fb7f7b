// A sound: 16-bit PCM read from content/Sounds/<name>.wav (the content roots are searched in
// order), loaded once and shared by every source that plays it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/wav.h"

namespace wisp {

class AudioClip {
 public:
  AudioClip(std::string name, PcmSound pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The clip named `name` ("pop" is Sounds/pop.wav); null when it is missing or unreadable, with
  // one error line per name. An empty name is no sound and no error.
  static std::shared_ptr<const AudioClip> Load(std::string_view name);
  // Forgets loaded clips (and the names already reported); sources keep the ones they play.
  static void ClearCache();

  const std::string& name() const { return name_; }
  const PcmSound& pcm() const { return pcm_; }
  float length() const { return static_cast<float>(pcm_.seconds()); }  // seconds at pitch 1

 private:
  std::string name_;
  PcmSound pcm_;
};

}  // namespace wisp
