/*
 * The public entry points check canMakePrints and hand foot numbers to PrintAt, which validates
 * them and places the copy. The flag can also be written directly, as the ghost does for its
 * skin's makers.
 */
#include "ghost/footprint_maker.h"

#include "platform/math/rotation.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void FootprintMaker::DisablePrints(bool disable) { canMakePrints = !disable; }

void FootprintMaker::MakeRearFootprints() {
  if (!canMakePrints) return;
  // On a skin with just two feet, numbers 2 and 3 are out of range, so this call leaves nothing.
  PrintAt(2);
  PrintAt(3);
}

void FootprintMaker::MakeFrontFootprint(int foot) {
  if (canMakePrints) PrintAt(foot);
}

void FootprintMaker::MakeOnePrint(int foot) {
  if (canMakePrints) PrintAt(foot);
}

// Foot numbers the skin does not have make no print.
void FootprintMaker::PrintAt(int foot) {
  if (!footprintPrefab || foot < 0 || foot >= static_cast<int>(feet.size())) return;
  Object* point = feet[foot].get();
  if (!point) return;
  Vec3 forward = transform().forward();
  // Dropping the vertical part keeps the print level when the skin is tilted: forward (0, -0.5,
  // 0.8) becomes (0, 0, 0.8).
  forward.y = 0;
  const Quat facing = LookRotation(forward, kUp);
  Instantiate(*footprintPrefab.prefab, point->transform().position(), facing);
}

WISP_COMPONENT(FootprintMaker, Component) {
  t.Field("feet", &FootprintMaker::feet);
  t.Field("footprintPrefab", &FootprintMaker::footprintPrefab);
  t.Field("canMakePrints", &FootprintMaker::canMakePrints);
  t.Method("DisablePrints", &FootprintMaker::DisablePrints);
  t.Method("MakeRearFootprints", &FootprintMaker::MakeRearFootprints);
  t.Method("MakeFrontFootprint", &FootprintMaker::MakeFrontFootprint);
  t.Method("MakeOnePrint", &FootprintMaker::MakeOnePrint);
}

}  // namespace wisp
