// Reads a glTF 2.0 model (.glb, or .gltf with its buffers) into a Model. Everything the game
// reads is checked first: every accessor's type, component type, count and byte range, triangle
// indices against the vertex count, joint indices against the skin's joints, one inverse bind
// matrix per joint, one delta per vertex in each morph target, increasing key times, and node,
// mesh, skin, material and picture indices. Only triangle meshes are read; a skin may move at
// most kMaxJoints joints and a mesh have at most kMaxMorphTargets morph targets.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/model/model.h"

namespace wisp {

// Null with `error` saying what is wrong (one line, without the file name) when the file cannot
// be used at all.
std::shared_ptr<Model> ImportGltf(const std::filesystem::path& file, std::string& error);

}  // namespace wisp
