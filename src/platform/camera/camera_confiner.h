// Confining volumes for virtual cameras: an axis-aligned box in world space that a camera's
// position is clamped into. A volume is an object: either one that carries a CameraConfiner (a box
// of its own, centre and half extents in the object's space, scaled by the object's scale; its
// rotation is ignored), or, through a bounds provider that the app installs, one whose collider
// gives the box (physics lives elsewhere, so this folder only asks).
#pragma once

#include <functional>
#include <optional>

#include "platform/math/bounds.h"
#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class CameraConfiner : public Component {
 public:
  Vec3 center{0};          // in the object's space
  Vec3 extents{0.5f};      // half the size of the box, in the object's space

  Bounds worldBounds() const;

  // The box of a confining volume: its CameraConfiner, else what the bounds provider says of it
  // (a collider's world bounds), else nothing.
  static std::optional<Bounds> BoundsOf(const Object& volume);
  using BoundsProvider = std::function<std::optional<Bounds>(const Object&)>;
  static void SetBoundsProvider(BoundsProvider provider);
};

}  // namespace wisp
