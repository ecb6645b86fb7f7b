// Bullet shapes from collider descriptions. Internal to platform/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/slab_pool.h"

namespace wisp::physics_detail {

struct BuiltShape {
  Pooled<btCollisionShape> shape;
  float volume = 0;  // m³
};

// The shape of `desc` at `scale` (absolute lossy scale), centred on its own origin, made in `pools`.
BuiltShape BuildShape(const ShapeDesc& desc, const Vec3& scale, SlabPools& pools);
// The hull points of a unit primitive (local units, before scale).
const std::vector<Vec3>& PrimitiveHull(MeshPrimitive primitive);
// The hull points a description uses: its own, or its primitive's.
const std::vector<Vec3>& HullPoints(const ShapeDesc& desc);

}  // namespace wisp::physics_detail
