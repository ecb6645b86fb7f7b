// A footprint left on the ground: it stays `lifetime` seconds, fading out over the last
// `fadeTime` of them (the alpha of the ShapeRenderer on its object), then removes its object.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Footprint : public Component {
 public:
  float lifetime = 2;   // seconds from creation to removal
  float fadeTime = 0.6f;  // seconds of fading before removal

  void Start() override;

 private:
  Sequence FadeAndRemove();
};

}  // namespace wisp
