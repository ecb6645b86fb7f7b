// The vertex shader of glTF models: morph targets blended, then skinned by joint matrices, in the
// common subset of GLSL 3.30 core and GLSL ES 3.00. Models are lit by the world pass's own
// fragment shader (shaders::kWorld.fragment), so they light exactly like shapes, and their
// shadows use shaders::kShadow.fragment.
//
// Skinning: uJoints holds the skin's joint matrices (joint object's world matrix × inverse bind
// matrix, at most kMaxJoints); a skinned vertex is Σ weight × joint matrix × vertex, in world space.
// Morph targets: up to kMaxMorphTargets, their position and normal deltas in a float texture
// (kMorphTextureWidth texels a row, texel (2 × target + 0 position / 1 normal) × vertex count +
// vertex), weighted by uMorphWeights (four to a vec4).
#pragma once

#include <string>

namespace wisp::shaders {

inline constexpr int kMorphTextureWidth = 1024;

// The source with the limits of model.h and kMorphTextureWidth written in.
std::string ModelVertexSource();

}  // namespace wisp::shaders
