/*
 * Start launches a sequence that waits, starts the fade, waits again for its length and destroys
 * the object, whether or not there was a shape to fade.
 */
#include "ghost/footprint.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace wisp {

void Footprint::Start() { StartSequence(FadeAndRemove()); }

Sequence Footprint::FadeAndRemove() {
  // The fade cannot outlast the print: with lifetime 2 and fadeTime 3 it lasts 2 and the first
  // wait is 0. With the defaults the waits are 1.4 and 0.6.
  const float fade = std::clamp(fadeTime, 0.0f, lifetime);
  co_await Wait(lifetime - fade);
  if (ShapeRenderer* shape = GetComponent<ShapeRenderer>()) {
    Ref<ShapeRenderer> look = shape;
    Tweens::ToAlpha([look] { return look ? look->color : Color{0}; },
                    [look](Color c) {
                      if (look) look->color = c;
                    },
                    0, fade)
        .SetTarget(*shape);
  }
  co_await Wait(fade);
  Destroy(gameObject());
}

WISP_COMPONENT(Footprint, Component) {
  t.Field("lifetime", &Footprint::lifetime);
  t.Field("fadeTime", &Footprint::fadeTime);
}

}  // namespace wisp
