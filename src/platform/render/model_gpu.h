// A model's meshes and pictures uploaded to the GPU: per primitive a vertex array (position 0,
// normal 1, texture coordinates 3, joints 4, weights 5) and a float texture of its morph deltas
// (layout in model_shaders.h); per picture an sRGB texture with mipmaps.
#pragma once

#include <vector>

#include "platform/model/model.h"
#include "platform/render/gl.h"

namespace wisp {

struct GpuPrimitive {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLuint morphs = 0;  // 0 when the primitive has no morph targets
  GLsizei indexCount = 0;
  int vertexCount = 0;
  int targetCount = 0;
};

class GpuModel {
 public:
  GpuModel() = default;
  ~GpuModel();
  GpuModel(const GpuModel&) = delete;
  GpuModel& operator=(const GpuModel&) = delete;

  void Upload(const Model& model);
  void Destroy();
  const GpuPrimitive& primitive(int mesh, int index) const { return meshes_[static_cast<size_t>(mesh)][static_cast<size_t>(index)]; }
  // The texture of a picture, 0 when there is none.
  GLuint image(int index) const;

 private:
  std::vector<std::vector<GpuPrimitive>> meshes_;
  std::vector<GLuint> images_;
};

void DrawPrimitive(const GpuPrimitive& p);

}  // namespace wisp
