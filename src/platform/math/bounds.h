// An axis-aligned box in world space, as colliders report it and cameras are confined to.
#pragma once

#include "platform/math/types.h"

namespace wisp {

struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  // half the size on each axis

  static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 Clamp(const Vec3& p) const { return glm::clamp(p, min(), max()); }
  bool Contains(const Vec3& p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(center - o.center), reach = extents + o.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
  }
};

}  // namespace wisp
