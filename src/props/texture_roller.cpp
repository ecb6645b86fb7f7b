/*
 * Scrolls a texture offset with one endless tween, started on request.
 */
#include "props/texture_roller.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace wisp {

void TextureRoller::Start() { selfRenderer = GetComponent<ShapeRenderer>(); }

void TextureRoller::ActivateRoll() {
  // Falls back to a direct lookup, so a call before Start works too.
  ShapeRenderer* r = selfRenderer ? selfRenderer.get() : GetComponent<ShapeRenderer>();
  if (!r) return;
  Ref<ShapeRenderer> ref = r;
  Tweens::ToFloat([ref] { return ref ? ref->textureOffset.y : 0.0f; },
                  [ref](float v) { if (ShapeRenderer* s = ref.get()) s->textureOffset.y = v; }, kRollDistance, kRollTime)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .SetTarget(*r);
}

WISP_COMPONENT(TextureRoller, Component) { t.Method("ActivateRoll", &TextureRoller::ActivateRoll); }

}  // namespace wisp
