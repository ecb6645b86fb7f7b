/*
 * Accepts a collider by its own tag first, and searches its ancestors only when that fails.
 */
#include "economy/coin_picker.h"

#include "ghost/ghost_character.h"
#include "platform/physics/collider.h"

namespace wisp {

bool IsCoinPicker(const Collider& other) {
  const Object& o = other.gameObject();
  return o.CompareTag(kCoinPickerTag) || o.GetComponentInParent<GhostCharacter>() != nullptr;
}

}  // namespace wisp
