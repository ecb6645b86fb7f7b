/*
 * Tweens a material float, found by name, down to 0 and then fires an event list.
 */
#include "props/shader_value_tween.h"

#include <string>

#include "platform/reflect/type_registry.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "props/material_property.h"

namespace wisp {

namespace {
Tween TweenProperty(ShapeRenderer& r, std::string name, float to, float duration) {
  Ref<ShapeRenderer> ref = &r;
  // The property is looked up again on every read and write instead of keeping a float pointer,
  // which could outlive the renderer.
  auto slot = [ref, name]() -> float* { return ref ? ref->FloatProperty(name) : nullptr; };
  return Tweens::ToFloat([slot] { float* v = slot(); return v ? *v : 0.0f; },
                         [slot](float x) { if (float* v = slot()) *v = x; }, to, duration)
      .SetTarget(r);
}

}  // namespace

void ShaderValueTween::TweenValueToZero() {
  ShapeRenderer* r = GetComponent<ShapeRenderer>();
  if (!r) return;
  // When no such float is found, neither the tween nor OnCompleted runs.
  if (!MaterialFloat(*this, "ShaderValueTween", *r, val)) return;
  // The component may be gone when the tween ends, so the callback tests a Ref instead of using
  // this.
  Ref<ShaderValueTween> self = this;
  TweenProperty(*r, val, 0, duration).OnComplete([self] {
    if (ShaderValueTween* s = self.get()) s->OnCompleted.Invoke();
  });
}

WISP_COMPONENT(ShaderValueTween, Component) {
  t.Field("val", &ShaderValueTween::val);
  t.Field("duration", &ShaderValueTween::duration);
  t.Field("OnCompleted", &ShaderValueTween::OnCompleted);
  t.Method("TweenValueToZero", &ShaderValueTween::TweenValueToZero);
}

}  // namespace wisp
