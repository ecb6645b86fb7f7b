// A 2D affine map (linear part in columns x and y, then a translation): the placement of a UI
// element from its own units to screen pixels.
#pragma once

#include <cmath>

#include "platform/math/types.h"

namespace wisp {

struct Affine2 {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 t{0, 0};

  Vec2 Apply(Vec2 p) const { return x * p.x + y * p.y + t; }
  Vec2 ApplyVector(Vec2 v) const { return x * v.x + y * v.y; }
  Affine2 operator*(const Affine2& b) const { return {ApplyVector(b.x), ApplyVector(b.y), Apply(b.t)}; }
  float determinant() const { return x.x * y.y - y.x * x.y; }
  // The inverse map; false (and identity) when the map collapses an axis.
  bool Inverse(Affine2& out) const {
    const float det = determinant();
    if (std::abs(det) < 1e-12f) {
      out = {};
      return false;
    }
    const float inv = 1.0f / det;
    out.x = Vec2(y.y, -x.y) * inv;
    out.y = Vec2(-y.x, x.x) * inv;
    out.t = -(out.x * t.x + out.y * t.y);
    return true;
  }

  static Affine2 Translation(Vec2 v) { return {{1, 0}, {0, 1}, v}; }
  static Affine2 Scale(Vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
  static Affine2 Rotation(float degrees) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {{c, s}, {-s, c}, {0, 0}};
  }
};

}  // namespace wisp
