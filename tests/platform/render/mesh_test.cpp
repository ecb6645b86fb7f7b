/*
 * Checks the geometry that BuildPrimitiveMesh returns, with no drawing involved. The tests walk
 * one table of shapes and build each mesh anew, so they share no state and can run in any order.
 * Between them they cover the extents, the winding of the triangles, and both sets of normals, the
 * shading ones and the smooth ones used for outlines.
 */
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace wisp {
namespace {

struct ShapeCase {
  PrimitiveShape shape;
  const char* name;
  Vec3 min, max;
};

// The expected bounds of each unscaled mesh. The tests loop over this table, so a shape without a
// row here is not checked.
const ShapeCase kShapes[] = {
    {PrimitiveShape::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveShape::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveShape::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveShape::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveShape::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}},
    {PrimitiveShape::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

TEST(PrimitiveMeshTest, EveryShapeHasItsDocumentedSize) {
  for (const ShapeCase& c : kShapes) {
    const MeshData m = BuildPrimitiveMesh(c.shape);
    // The bounds start inside out, so the first vertex replaces both, and a mesh without vertices
    // fails the size checks.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(lo[i], c.min[i], 1e-4f) << c.name << " axis " << i;
      EXPECT_NEAR(hi[i], c.max[i], 1e-4f) << c.name << " axis " << i;
    }
  }
}

TEST(PrimitiveMeshTest, TrianglesAreWoundCounterClockwiseAroundTheirNormals) {
  for (const ShapeCase& c : kShapes) {
    const MeshData m = BuildPrimitiveMesh(c.shape);
    ASSERT_FALSE(m.indices.empty()) << c.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    int facing = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      // at() throws on an index past the last vertex, which fails the test instead of reading
      // stray memory.
      const MeshVertex &a = m.vertices.at(m.indices[t]), &b = m.vertices.at(m.indices[t + 1]),
                       &d = m.vertices.at(m.indices[t + 2]);
      // For a = (0,0,0), b = (1,0,0), d = (0,1,0) the cross product is (0,0,1): counter-clockwise
      // corners give a face vector towards the viewer. Only the sign of its dot product with the
      // summed normals matters.
      const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length2(face) < 1e-12f) continue;  // a sliver at a pole
      const Vec3 n = a.normal + b.normal + d.normal;
      ASSERT_GT(glm::dot(face, n), 0) << c.name << " triangle " << t / 3 << " is wound inwards";
      ++facing;
    }
    // Fails a mesh whose triangles were all skipped as slivers.
    EXPECT_GT(facing, 0) << c.name;
  }
}

TEST(PrimitiveMeshTest, NormalsAreUnitLengthAndPointOutwards) {
  for (const ShapeCase& c : kShapes) {
    const MeshData m = BuildPrimitiveMesh(c.shape);
    for (const MeshVertex& v : m.vertices) {
      ASSERT_NEAR(glm::length(v.normal), 1, 1e-4f) << c.name;
      ASSERT_NEAR(glm::length(v.smoothNormal), 1, 1e-4f) << c.name;
      // The solid shapes are centred on the origin, so a vertex position itself points outwards.
      // Plane and Quad pass through the origin, where that says nothing about the side a normal is
      // on.
      if (c.shape != PrimitiveShape::Plane && c.shape != PrimitiveShape::Quad) {
        ASSERT_GE(glm::dot(v.normal, v.position), -1e-4f) << c.name << " normal points inwards";
      }
    }
  }
}

TEST(PrimitiveMeshTest, SmoothNormalsAgreeWhereCornersMeet) {
  // Outlines push every vertex along its smooth normal; vertices that share a position must go
  // the same way or the outline tears at hard edges.
  for (const ShapeCase& c : kShapes) {
    const MeshData m = BuildPrimitiveMesh(c.shape);
    for (const MeshVertex& a : m.vertices)
      for (const MeshVertex& b : m.vertices)
        if (glm::length2(a.position - b.position) < 1e-10f) {
          // Both limits are squared lengths: positions within 1e-5 count as one corner, and their
          // normals may differ by 1e-4.
          ASSERT_LT(glm::length2(a.smoothNormal - b.smoothNormal), 1e-8f) << c.name;
        }
  }
}

}  // namespace
}  // namespace wisp
