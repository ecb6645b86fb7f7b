/*
 * Changes how renderers look, either at once by setting a material or property, or over time
 * through tweens and a physics-step timer. The tweens outlive the calls that start them, so their
 * callbacks reach renderers and components through references that are tested on each use. The
 * colour and property tweens come from two local helpers, and a shared warning reports property
 * names the material lacks.
 */
#include "props/material_modifiers.h"

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "props/html_color.h"

namespace wisp {

namespace {
// The getter and setter run long after this returns, so they capture a reference and not r itself.
// With the reference empty, the getter gives a default colour and the setter does nothing.
Tween TweenColor(ShapeRenderer& r, const Color& to, float duration) {
  Ref<ShapeRenderer> ref = &r;
  return Tweens::ToColor([ref] { return ref ? ref->color : Color{}; },
                         [ref](Color c) { if (ShapeRenderer* s = ref.get()) s->color = c; }, to, duration)
      .SetTarget(r);
}

// The name is captured by value, and the property is looked up again on each read and write, so no
// pointer into the material is held between frames. A property that cannot be found reads as 0 and
// is not written.
Tween TweenProperty(ShapeRenderer& r, std::string name, float to, float duration) {
  Ref<ShapeRenderer> ref = &r;
  auto slot = [ref, name]() -> float* { return ref ? ref->FloatProperty(name) : nullptr; };
  return Tweens::ToFloat([slot] { float* v = slot(); return v ? *v : 0.0f; },
                         [slot](float x) { if (float* v = slot()) *v = x; }, to, duration)
      .SetTarget(r);
}

void WarnUnknownProperty(const Component& who, const char* type, const std::string& name) {
  Log::Warning(std::string(type) + " on \"" + who.gameObject().name() + "\": the material has no float property \"" +
               name + "\"");
}
}  // namespace

// ---- MaterialMorpher --------------------------------------------------------------------------

void MaterialMorpher::Start() {
  if (morphAtStart) AutoMorph();
}

// An object without a renderer passes null on, which the two-argument Morph ignores.
void MaterialMorpher::AutoMorph() { Morph(GetComponent<ShapeRenderer>()); }

void MaterialMorpher::Morph(ShapeRenderer* rend) { Morph(rend, targetColor); }

// The renderer passed in only leads to its object; the tweens go to that object's renderers. With
// three renderers and index 1, positions 0 and 2 are skipped and only the second changes colour.
// An index past the end matches none, so nothing happens.
void MaterialMorpher::Morph(ShapeRenderer* rend, const Color& c) {
  if (!rend) return;
  const std::vector<ShapeRenderer*> materials = rend->gameObject().GetComponents<ShapeRenderer>();
  for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
    if (specificMaterialIndex != -1 && i != specificMaterialIndex) continue;
    Tween t = TweenColor(*materials[i], c, duration);
    if (loop) t.SetThereAndBack();
  }
}

void MaterialMorpher::MorphColor(std::string colorString) {
  Color c{0, 0, 0, 0};
  // Makes the fallback colour independent of whatever a failed parse left in c.
  if (!ParseHtmlColor(colorString, c)) c = {0, 0, 0, 0};
  Morph(GetComponent<ShapeRenderer>(), c);
}

void MaterialMorpher::SetSpecificPropertyZero(std::string property) {
  ShapeRenderer* r = GetComponent<ShapeRenderer>();
  if (!r) return;
  // Writes through the returned pointer, so the value changes at once, without a tween.
  if (float* v = r->FloatProperty(property)) *v = 0;
  else WarnUnknownProperty(*this, "MaterialMorpher", property);
}

// ---- MaterialRandomizer -----------------------------------------------------------------------

void MaterialRandomizer::Start() {
  if (randomizeAtStart) Randomize();
}

void MaterialRandomizer::Randomize() {
  ShapeRenderer* r = GetComponent<ShapeRenderer>();
  if (!r || possibleMaterials.empty()) return;
  // The upper bound is the size itself, so this relies on Range leaving it out: three looks give
  // index 0, 1 or 2. The empty list was ruled out above because it has no valid index.
  r->SetMaterial(possibleMaterials[Random::Range(0, static_cast<int>(possibleMaterials.size()))]);
}

// ---- MaterialSwitch ---------------------------------------------------------------------------

void MaterialSwitch::FixedUpdate() {
  if (Materials.empty() || static_cast<float>(Time::time()) < nextMaterial) return;
  // Counted from now and not from the missed due time, so a late step does not cause a burst of
  // switches to catch up.
  nextMaterial = static_cast<float>(Time::time()) + delay;
  // Starting from -1, the first switch shows entry 0; three looks then run 0, 1, 2, 0. The modulo
  // also brings the index back into range if the list has become shorter.
  matIndex = (matIndex + 1) % static_cast<int>(Materials.size());
  // The index and timer have already moved on, so the cycle keeps going while there is no
  // renderer.
  if (ShapeRenderer* r = Renderer.get()) r->SetMaterial(Materials[matIndex]);
}

// ---- ShaderValueTween -------------------------------------------------------------------------

void ShaderValueTween::TweenValueToZero() {
  ShapeRenderer* r = GetComponent<ShapeRenderer>();
  if (!r) return;
  // Checked before the tween starts, because the tween itself would silently skip a missing
  // property. An unknown name therefore ends here with a warning, and OnCompleted does not run.
  if (!r->FloatProperty(val)) {
    WarnUnknownProperty(*this, "ShaderValueTween", val);
    return;
  }
  // The component may be gone by the time the tween ends, so the callback tests this reference
  // before raising the event.
  Ref<ShaderValueTween> self = this;
  TweenProperty(*r, val, 0, duration).OnComplete([self] {
    if (ShaderValueTween* s = self.get()) s->OnCompleted.Invoke();
  });
}

// ---- TextureRoller ----------------------------------------------------------------------------

void TextureRoller::Start() { selfRenderer = GetComponent<ShapeRenderer>(); }

void TextureRoller::ActivateRoll() {
  // Looks the renderer up directly if the roll is activated before Start has filled the field.
  ShapeRenderer* r = selfRenderer ? selfRenderer.get() : GetComponent<ShapeRenderer>();
  if (!r) return;
  Ref<ShapeRenderer> ref = r;
  // The distance is relative to the current offset, and incremental loops begin where the last one
  // ended: from 0 the offset runs to 5, then 10, then 15, with no jump back. Linear easing keeps
  // the speed even at 5 / 2 = 2.5 units per second across the joins.
  Tweens::ToFloat([ref] { return ref ? ref->textureOffset.y : 0.0f; },
                  [ref](float v) { if (ShapeRenderer* s = ref.get()) s->textureOffset.y = v; }, kRollDistance, kRollTime)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .SetTarget(*r);
}

// ---- registration -----------------------------------------------------------------------------

WISP_COMPONENT(MaterialMorpher, Component) {
  t.Field("targetColor", &MaterialMorpher::targetColor);
  t.Field("duration", &MaterialMorpher::duration);
  t.Field("morphAtStart", &MaterialMorpher::morphAtStart);
  t.Field("loop", &MaterialMorpher::loop);
  t.Field("specificMaterialIndex", &MaterialMorpher::specificMaterialIndex);
  t.Method("AutoMorph", &MaterialMorpher::AutoMorph);
  // Morph is overloaded, so the cast is needed to pick the version that takes just a renderer.
  t.Method("Morph", static_cast<void (MaterialMorpher::*)(ShapeRenderer*)>(&MaterialMorpher::Morph));
  t.Method("MorphColor", &MaterialMorpher::MorphColor);
  t.Method("SetSpecificPropertyZero", &MaterialMorpher::SetSpecificPropertyZero);
}

WISP_COMPONENT(MaterialRandomizer, Component) {
  t.Field("possibleMaterials", &MaterialRandomizer::possibleMaterials);
  t.Field("randomizeAtStart", &MaterialRandomizer::randomizeAtStart);
  t.Method("Randomize", &MaterialRandomizer::Randomize);
}

// The index and the next switch time are left out, as they are run-time state.
WISP_COMPONENT(MaterialSwitch, Component) {
  t.Field("Materials", &MaterialSwitch::Materials);
  t.Field("Renderer", &MaterialSwitch::Renderer);
  t.Field("delay", &MaterialSwitch::delay);
}

WISP_COMPONENT(ShaderValueTween, Component) {
  t.Field("val", &ShaderValueTween::val);
  t.Field("duration", &ShaderValueTween::duration);
  t.Field("OnCompleted", &ShaderValueTween::OnCompleted);
  t.Method("TweenValueToZero", &ShaderValueTween::TweenValueToZero);
}

WISP_COMPONENT(TextureRoller, Component) { t.Method("ActivateRoll", &TextureRoller::ActivateRoll); }

}  // namespace wisp
