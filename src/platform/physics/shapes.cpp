/*
 * Turns a collider description and a scale into a Bullet shape and a volume. Boxes, spheres and
 * capsules are built from measures already scaled, while hulls take unscaled points and let Bullet
 * scale them. Hull points come from the description or, failing that, from a table of primitive
 * hulls built on first use. The shapes live in the caller's pools, so they must be released before
 * those pools go.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/physics/bullet_math.h"

namespace wisp::physics_detail {

namespace {

constexpr float kMinSize = 1e-4f;     // metres: Bullet dislikes shapes of zero size
constexpr float kHullMargin = 0.01f;  // metres around convex hulls

std::vector<Vec3> Ring(float radius, float y, int segments) {
  std::vector<Vec3> out;
  for (int i = 0; i < segments; ++i) {
    // Dividing by segments stops one step short of the full circle, so the first point is not
    // repeated: four segments give 0, 90, 180 and 270 degrees.
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({radius * std::cos(a), y, radius * std::sin(a)});
  }
  return out;
}

void Append(std::vector<Vec3>& to, const std::vector<Vec3>& from) { to.insert(to.end(), from.begin(), from.end()); }

// Points on a sphere (or the two halves of a capsule) by latitude rings.
std::vector<Vec3> RoundHull(float radius, float halfCylinder) {
  // The two poles are added by hand because the rings below stop short of them.
  std::vector<Vec3> out{{0, radius + halfCylinder, 0}, {0, -radius - halfCylinder, 0}};
  constexpr int kRings = 4, kSegments = 12;
  for (int r = 1; r <= kRings; ++r) {
    // kRings + 1 puts the rings at 18, 36, 54 and 72 degrees; one at 90 would collapse into the
    // pole.
    const float lat = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(kRings + 1);
    const float ringRadius = radius * std::cos(lat), y = radius * std::sin(lat);
    Append(out, Ring(ringRadius, y + halfCylinder, kSegments));
    Append(out, Ring(ringRadius, -y - halfCylinder, kSegments));
  }
  Append(out, Ring(radius, halfCylinder, kSegments));
  // For a sphere both equators coincide, so the second is left out.
  if (halfCylinder > 0) Append(out, Ring(radius, -halfCylinder, kSegments));
  return out;
}

std::vector<Vec3> MakePrimitive(MeshPrimitive p) {
  switch (p) {
    case MeshPrimitive::Cube: {
      std::vector<Vec3> out;
      for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
          for (float z : {-0.5f, 0.5f}) out.push_back({x, y, z});
      return out;
    }
    case MeshPrimitive::Sphere: return RoundHull(0.5f, 0);
    // Half a metre of cylinder on each side plus the caps makes a capsule 2 m tall.
    case MeshPrimitive::Capsule: return RoundHull(0.5f, 0.5f);
    case MeshPrimitive::Cylinder: {
      std::vector<Vec3> out = Ring(0.5f, 1, 16);
      Append(out, Ring(0.5f, -1, 16));
      return out;
    }
    case MeshPrimitive::Plane: return {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    case MeshPrimitive::Quad: return {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  }
  return MakePrimitive(MeshPrimitive::Cube);
}

float MaxOf(float a, float b) { return a > b ? a : b; }

}  // namespace

const std::vector<Vec3>& PrimitiveHull(MeshPrimitive primitive) {
  // The value of the enum is the index, so this order must follow the numbering of MeshPrimitive.
  static const std::vector<Vec3> hulls[] = {
      MakePrimitive(MeshPrimitive::Cube),     MakePrimitive(MeshPrimitive::Sphere),
      MakePrimitive(MeshPrimitive::Capsule),  MakePrimitive(MeshPrimitive::Cylinder),
      MakePrimitive(MeshPrimitive::Plane),    MakePrimitive(MeshPrimitive::Quad)};
  const int i = static_cast<int>(primitive);
  // A value outside the table gets the cube.
  return hulls[i >= 0 && i < 6 ? i : 0];
}

const std::vector<Vec3>& HullPoints(const ShapeDesc& desc) {
  // The result may refer to the description's own points, so it must not outlive them.
  return desc.points && !desc.points->empty() ? *desc.points : PrimitiveHull(desc.primitive);
}

BuiltShape BuildShape(const ShapeDesc& desc, const Vec3& scale, SlabPools& pools) {
  BuiltShape out;
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
      // Bullet takes half extents: size 2 at scale 3 gives 3. A negative size counts as positive.
      const Vec3 half = glm::max(glm::abs(desc.size * scale) * 0.5f, Vec3(kMinSize));
      out.shape = pools.Make<btBoxShape>(ToBt(half));
      out.volume = 8 * half.x * half.y * half.z;
      break;
    }
    case ShapeDesc::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      const float r = MaxOf(std::abs(desc.radius) * MaxOf(scale.x, MaxOf(scale.y, scale.z)), kMinSize);
      out.shape = pools.Make<btSphereShape>(r);
      out.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
      break;
    }
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(desc.direction, 0, 2);
      // The remainders pick the two axes across the capsule: for direction 1 they are z and x.
      const float across = MaxOf(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = MaxOf(std::abs(desc.radius) * across, kMinSize);
      // The height includes both caps, while Bullet wants only the part between them: height 2
      // with radius 0.5 leaves 1.
      const float cylinder = std::abs(desc.height) * scale[axis] - 2 * r;
      out.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
      // Too short for a cylinder, the capsule becomes a sphere, whose volume is already set.
      if (cylinder < kMinSize) {
        out.shape = pools.Make<btSphereShape>(r);
        break;
      }
      out.volume += glm::pi<float>() * r * r * cylinder;
      if (axis == 0) out.shape = pools.Make<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) out.shape = pools.Make<btCapsuleShape>(r, cylinder);
      else out.shape = pools.Make<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ShapeDesc::Kind::Hull: {
      const std::vector<Vec3>& points = HullPoints(desc);
      auto hull = pools.Make<btConvexHullShape>();
      Vec3 lo(1e30f), hi(-1e30f);
      for (const Vec3& p : points) {
        // False puts off the bounds until every point is in; recalcLocalAabb then works them out
        // once.
        hull->addPoint(ToBt(p), false);
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
      }
      hull->recalcLocalAabb();
      hull->setLocalScaling(ToBt(glm::max(scale, Vec3(kMinSize))));
      hull->setMargin(kHullMargin);
      const Vec3 extent = glm::max(hi - lo, Vec3(kMinSize));
      // The volume of the bounding box, not of the hull: the unit sphere's points give 1 m³. A
      // flat quad gets kMinSize as its thickness.
      out.volume = extent.x * extent.y * extent.z;
      out.shape = std::move(hull);
      break;
    }
  }
  return out;
}

}  // namespace wisp::physics_detail
