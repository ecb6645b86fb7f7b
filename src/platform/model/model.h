// A model read from a glTF 2.0 file: its node hierarchy, meshes, skins, materials, pictures and
// animations, as plain data (no GL), so the content checker reads models as the game does.
//
// Axes: glTF is right-handed (+y up, a model faces +z, its right side on −x); the world is
// left-handed (+x right). Models are mirrored in x as they are read, so a model that faces +z in
// its file faces +z here with its right side on +x: positions, normals, translations, inverse
// bind matrices and morph deltas have x negated, rotations (x, y, z, w) become (x, −y, −z, w), and
// triangles are rewound so their fronts stay outside.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "platform/math/types.h"

namespace wisp {

// What the renderer draws of a model: a skin moves at most kMaxJoints joints and a mesh blends
// at most kMaxMorphTargets morph targets. The loader refuses files with more.
inline constexpr int kMaxJoints = 48;
inline constexpr int kMaxMorphTargets = 16;

struct ModelNode {
  std::string name;  // the glTF name, or "Node <index>" when it has none
  int parent = -1;
  std::vector<int> children;
  Vec3 translation{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  int mesh = -1;
  int skin = -1;
};

// Offsets from the rest vertices, one per vertex (normals may be absent).
struct MorphTarget {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
};

struct ModelPrimitive {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per vertex (the mean of the faces meeting there when the file has none)
  std::vector<Vec2> uvs;      // TEXCOORD_0, or empty
  std::vector<glm::u16vec4> joints;  // JOINTS_0: indices into the skin's joints, or empty
  std::vector<Vec4> weights;         // WEIGHTS_0, or empty
  std::vector<uint32_t> indices;     // three per triangle
  std::vector<MorphTarget> targets;
  int material = -1;
  bool skinned() const { return !joints.empty(); }
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
  std::vector<float> weights;  // the default morph weights, 0..1
  int targetCount() const { return primitives.empty() ? 0 : static_cast<int>(primitives.front().targets.size()); }
};

struct ModelSkin {
  std::vector<int> joints;         // node indices
  std::vector<Mat4> inverseBind;   // one per joint
};

struct ModelMaterial {
  Vec4 baseColor{1};       // linear RGB and alpha, as glTF gives it
  int baseColorImage = -1;  // index into images
  bool doubleSided = false;
};

struct ModelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // sRGB, four bytes a pixel, top row first
};

enum class ChannelPath { Translation, Rotation, Scale, Weights };
enum class ChannelInterpolation { Linear, Step, CubicSpline };

struct ModelChannel {
  int node = -1;
  ChannelPath path = ChannelPath::Translation;
  ChannelInterpolation interpolation = ChannelInterpolation::Linear;
  std::vector<float> times;   // seconds, increasing
  // Per key: 3 floats (translation, scale), 4 (rotation x, y, z, w) or the morph target count
  // (weights). Cubic-spline channels keep only their value keys (tangents are dropped).
  std::vector<float> values;
};

struct ModelAnimation {
  std::string name;
  std::vector<ModelChannel> channels;
};

struct Model {
  std::string source;  // the file, for log lines
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // nodes of the default scene without a parent
  std::vector<ModelMesh> meshes;
  std::vector<ModelSkin> skins;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;
  std::vector<ModelAnimation> animations;

  // The node's path below the model's root object ("Armature/Hips/Head").
  std::string NodePath(int node) const;
  // The most morph targets any mesh has.
  int morphTargetCount() const;
};

}  // namespace wisp
