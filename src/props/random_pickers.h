// Small variety for level objects:
//   PitchRandomizer  shifts its sound's pitch by up to ±range when created, then plays it
//   LabelRandomizer  shows one of its texts, drawn when it starts
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace wisp {

class AudioSource;
class Text;

class PitchRandomizer : public Component {
 public:
  Ref<AudioSource> aSource;  // its own when empty
  bool playOnAwake = true;
  float range = 0.15f;

  void Awake() override;
};

class LabelRandomizer : public Component {
 public:
  std::vector<std::string> options;
  Ref<Text> label;

  void Start() override;
};

}  // namespace wisp
