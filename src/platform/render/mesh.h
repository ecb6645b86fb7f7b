// Triangle meshes of the built-in shapes, generated in code: positions with per-vertex normals and
// texture coordinates, triangles wound counter-clockwise seen from outside (the normal side).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/shape_renderer.h"

namespace wisp {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;        // unit length
  Vec3 smoothNormal;  // the mean of the normals meeting at this position: outlines grow along it
  Vec2 uv{0};         // texture coordinates: 0..1 across each face, around and down a round shape
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

// The mesh of a built-in shape at its documented size (see PrimitiveShape).
MeshData BuildPrimitiveMesh(PrimitiveShape shape);

}  // namespace wisp
