// The built-in face of BlendShapeRenderer: two meshes (skin: head, ears, nose; features: eyes,
// brows, mouth), each with one offset per vertex for every blend shape, and the blend that
// makes the drawn shape from the weights. Made on the CPU; the world pass uploads it.
#pragma once

#include <vector>

#include "platform/render/blend_shape_renderer.h"
#include "platform/render/mesh.h"

namespace wisp {

struct BlendedMesh {
  MeshData rest;
  std::vector<std::vector<Vec3>> shapeOffsets;  // [shape][vertex]
};

struct FaceMesh {
  BlendedMesh skin, features;
};

const FaceMesh& BuiltInFace();
// `into` gets the rest vertices moved by Σ weight/100 × offset (weights 0..100).
void Blend(const BlendedMesh& mesh, const std::vector<float>& weights, std::vector<MeshVertex>& into);

}  // namespace wisp
