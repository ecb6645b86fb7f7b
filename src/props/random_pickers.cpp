/*
 * Makes one random choice per component at start-up, pitch in Awake and label text in Start.
 */
#include "props/random_pickers.h"

#include "platform/audio/audio_source.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace wisp {

void PitchRandomizer::Awake() {
  if (!aSource) aSource = GetComponent<AudioSource>();
  AudioSource* source = aSource.get();
  if (!source) return;
  // The offset is added to the pitch already set: 1 with a range of 0.15 ends between 0.85 and
  // 1.15.
  source->pitch += Random::Range(-range, range);
  if (playOnAwake) source->Play();
}

void LabelRandomizer::Start() {
  Text* text = label.get();
  if (!text || options.empty()) return;
  // The integer Range leaves out its upper end: three options give indices 0 to 2. An empty list
  // has no valid index, hence the test above.
  text->SetText(options[Random::Range(0, static_cast<int>(options.size()))]);
}

WISP_COMPONENT(PitchRandomizer, Component) {
  t.Field("aSource", &PitchRandomizer::aSource);
  t.Field("playOnAwake", &PitchRandomizer::playOnAwake);
  t.Field("range", &PitchRandomizer::range);
}

WISP_COMPONENT(LabelRandomizer, Component) {
  t.Field("options", &LabelRandomizer::options);
  t.Field("label", &LabelRandomizer::label);
}

}  // namespace wisp
