/*
 * Finds what a new press points at. The press is tested first, so frames without one cast no ray,
 * and a missing main camera gives null just like a ray that hits nothing.
 */
#include "minigames/tap_ray.h"

#include "ghost/primary_pointer.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics.h"

namespace wisp::minigame_input {

bool TapStarted() { return pointer::PressedThisFrame(); }

Collider* TappedCollider(int layerMask) {
  if (!TapStarted()) return nullptr;
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Vec3 origin, direction;
  camera->ScreenPointToRay(pointer::Position(), origin, direction);
  RaycastHit hit;
  if (!Physics::Raycast(origin, direction, hit, kTapReach, layerMask)) return nullptr;
  return hit.collider.get();
}

}  // namespace wisp::minigame_input
