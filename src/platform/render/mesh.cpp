#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace wisp {

namespace {

constexpr int kSlices = 40;  // around the y axis
constexpr int kArcSteps = 12;  // per quarter circle of a sphere or capsule end

// Texture s runs along `v` and t along `u`, so a quad facing the camera shows its picture upright.
void AddQuadFace(MeshData& m, const Vec3& normal, const Vec3& u, const Vec3& v, const Vec3& centre) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({centre - u - v, normal, normal, {0, 0}});
  m.vertices.push_back({centre + u - v, normal, normal, {0, 1}});
  m.vertices.push_back({centre + u + v, normal, normal, {1, 1}});
  m.vertices.push_back({centre - u + v, normal, normal, {1, 0}});
  // (u, v, normal) is right-handed, so this order is counter-clockwise seen from the normal side.
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
  MeshData m;
  const Vec3 axes[3] = {kRight, kUp, kForward};
  for (int a = 0; a < 3; ++a) {
    const Vec3 n = axes[a], u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
    AddQuadFace(m, n, u * 0.5f, v * 0.5f, n * 0.5f);
    AddQuadFace(m, -n, v * 0.5f, u * 0.5f, -n * 0.5f);
  }
  return m;
}

// A point of a shape of revolution: distance from the y axis, height, and the normal's radial
// and vertical parts. Consecutive profile points are joined into rings of quads.
struct ProfilePoint {
  float radius, y, normalRadial, normalY;
};

MeshData Revolve(const std::vector<ProfilePoint>& profile) {
  MeshData m;
  const int ring = kSlices + 1;  // the seam is duplicated so every ring closes
  const float rows = static_cast<float>(std::max<size_t>(profile.size() - 1, 1));
  for (size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    for (int s = 0; s <= kSlices; ++s) {
      const float a = 2 * std::numbers::pi_v<float> * s / kSlices;
      const float c = std::cos(a), sn = std::sin(a);
      const Vec3 n = glm::normalize(Vec3(p.normalRadial * c, p.normalY, p.normalRadial * sn));
      const Vec2 uv(static_cast<float>(s) / kSlices, 1 - static_cast<float>(i) / rows);
      m.vertices.push_back({{p.radius * c, p.y, p.radius * sn}, n, n, uv});
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint &top = profile[i], &bottom = profile[i + 1];
    if (top.y == bottom.y && top.radius == bottom.radius) continue;  // a hard edge: same ring twice
    for (int s = 0; s < kSlices; ++s) {
      const auto a = static_cast<uint32_t>(i * ring + s), b = a + 1;
      const auto c = static_cast<uint32_t>((i + 1) * ring + s), d = c + 1;
      // Profiles run from top to bottom and slices turn from +x towards +z; seen from outside
      // that makes (a, b, d) and (a, d, c) counter-clockwise. Rings of radius 0 add slivers of
      // zero area, which draw nothing.
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  }
  return m;
}

// A half circle of `radius` from the top pole to the bottom pole, the upper half raised by
// `stretch` and the lower half lowered by it (a capsule; a sphere when stretch is 0).
std::vector<ProfilePoint> RoundProfile(float radius, float stretch) {
  std::vector<ProfilePoint> p;
  for (int i = 0; i <= 2 * kArcSteps; ++i) {
    const float polar = std::numbers::pi_v<float> * i / (2 * kArcSteps);
    const float nr = std::sin(polar), ny = std::cos(polar);
    const float shift = i < kArcSteps ? stretch : i > kArcSteps ? -stretch : 0;
    if (i == kArcSteps && stretch > 0) {  // the straight middle of a capsule
      p.push_back({radius, stretch, 1, 0});
      p.push_back({radius, -stretch, 1, 0});
      continue;
    }
    p.push_back({radius * nr, radius * ny + shift, nr, ny});
  }
  return p;
}

MeshData Cylinder() {
  return Revolve({{0, 1, 0, 1},
                  {0.5f, 1, 0, 1},
                  {0.5f, 1, 1, 0},
                  {0.5f, -1, 1, 0},
                  {0.5f, -1, 0, -1},
                  {0, -1, 0, -1}});
}

MeshData Flat(const Vec3& normal, const Vec3& u, const Vec3& v) {
  MeshData m;
  AddQuadFace(m, normal, u, v, Vec3(0));
  return m;
}

MeshData Build(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return Box();
    case PrimitiveShape::Sphere: return Revolve(RoundProfile(0.5f, 0));
    case PrimitiveShape::Capsule: return Revolve(RoundProfile(0.5f, 0.5f));
    case PrimitiveShape::Cylinder: return Cylinder();
    case PrimitiveShape::Plane: return Flat(kUp, kForward * 5.0f, kRight * 5.0f);
    case PrimitiveShape::Quad: return Flat(-kForward, kUp * 0.5f, kRight * 0.5f);
  }
  return Box();
}

// Vertices within a ten-thousandth of a unit count as one position.
std::tuple<long, long, long> PositionKey(const Vec3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

void SetSmoothNormals(MeshData& m) {
  std::map<std::tuple<long, long, long>, std::vector<Vec3>> normalsAt;
  for (const MeshVertex& v : m.vertices) {
    std::vector<Vec3>& list = normalsAt[PositionKey(v.position)];
    bool seen = false;
    for (const Vec3& n : list) seen = seen || glm::dot(n, v.normal) > 0.9999f;
    if (!seen) list.push_back(v.normal);
  }
  for (MeshVertex& v : m.vertices) {
    Vec3 sum(0);
    for (const Vec3& n : normalsAt[PositionKey(v.position)]) sum += n;
    v.smoothNormal = glm::length(sum) > 1e-6f ? glm::normalize(sum) : v.normal;
  }
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveShape shape) {
  MeshData m = Build(shape);
  SetSmoothNormals(m);
  return m;
}

}  // namespace wisp
