/*
 * Starts a colour tween for each chosen renderer of an object. Start, AutoMorph, MorphColor and
 * the one-argument Morph all lead to the two-argument Morph, which picks the renderers and handles
 * a missing one. SetSpecificPropertyZero stands apart: it writes a float property immediately.
 */
#include "props/material_morpher.h"

#include <string>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "props/html_color.h"
#include "props/material_property.h"

namespace wisp {

namespace {
// Captures a reference because the tween keeps calling these functions after r has gone out of
// scope; they check it on each call.
Tween TweenColor(ShapeRenderer& r, const Color& to, float duration) {
  Ref<ShapeRenderer> ref = &r;
  return Tweens::ToColor([ref] { return ref ? ref->color : Color{}; },
                         [ref](Color c) { if (ShapeRenderer* s = ref.get()) s->color = c; }, to, duration)
      .SetTarget(r);
}
}  // namespace

void MaterialMorpher::Start() {
  if (morphAtStart) AutoMorph();
}

void MaterialMorpher::AutoMorph() { Morph(GetComponent<ShapeRenderer>()); }

void MaterialMorpher::Morph(ShapeRenderer* rend) { Morph(rend, targetColor); }

void MaterialMorpher::Morph(ShapeRenderer* rend, const Color& c) {
  if (!rend) return;
  const std::vector<ShapeRenderer*> materials = rend->gameObject().GetComponents<ShapeRenderer>();
  for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
    // An index of 2 lets only the third renderer through; one beyond the list selects nothing.
    if (specificMaterialIndex != -1 && i != specificMaterialIndex) continue;
    Tween t = TweenColor(*materials[i], c, duration);
    if (loop) t.SetThereAndBack();
  }
}

void MaterialMorpher::MorphColor(std::string colorString) {
  Color c{0, 0, 0, 0};
  // Clears anything a failed parse may have written, so bad text gives one fixed colour.
  if (!ParseHtmlColor(colorString, c)) c = {0, 0, 0, 0};
  Morph(GetComponent<ShapeRenderer>(), c);
}

void MaterialMorpher::SetSpecificPropertyZero(std::string property) {
  ShapeRenderer* r = GetComponent<ShapeRenderer>();
  if (!r) return;
  // MaterialFloat has already logged the warning when it returns null.
  if (float* v = MaterialFloat(*this, "MaterialMorpher", *r, property)) *v = 0;
}

WISP_COMPONENT(MaterialMorpher, Component) {
  t.Field("targetColor", &MaterialMorpher::targetColor);
  t.Field("duration", &MaterialMorpher::duration);
  t.Field("morphAtStart", &MaterialMorpher::morphAtStart);
  t.Field("loop", &MaterialMorpher::loop);
  t.Field("specificMaterialIndex", &MaterialMorpher::specificMaterialIndex);
  t.Method("AutoMorph", &MaterialMorpher::AutoMorph);
  // The cast selects one overload, since the bare name would be ambiguous.
  t.Method("Morph", static_cast<void (MaterialMorpher::*)(ShapeRenderer*)>(&MaterialMorpher::Morph));
  t.Method("MorphColor", &MaterialMorpher::MorphColor);
  t.Method("SetSpecificPropertyZero", &MaterialMorpher::SetSpecificPropertyZero);
}

}  // namespace wisp
