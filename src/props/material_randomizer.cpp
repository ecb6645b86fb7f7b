/*
 * Picks one material at random from a list and puts it on the object's renderer, at start or on an
 * event.
 */
#include "props/material_randomizer.h"

#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void MaterialRandomizer::Start() {
  if (randomizeAtStart) Randomize();
}

void MaterialRandomizer::Randomize() {
  ShapeRenderer* r = GetComponent<ShapeRenderer>();
  if (!r || possibleMaterials.empty()) return;
  // The size is passed as an excluded upper bound, so a single-entry list must always yield index
  // 0.
  r->SetMaterial(possibleMaterials[Random::Range(0, static_cast<int>(possibleMaterials.size()))]);
}

WISP_COMPONENT(MaterialRandomizer, Component) {
  t.Field("possibleMaterials", &MaterialRandomizer::possibleMaterials);
  t.Field("randomizeAtStart", &MaterialRandomizer::randomizeAtStart);
  t.Method("Randomize", &MaterialRandomizer::Randomize);
}

}  // namespace wisp
