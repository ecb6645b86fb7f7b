// A mesh uploaded to the GPU: vertex array with position (location 0), normal (location 1)
// and smooth normal (location 2).
#pragma once

#include "platform/render/gl.h"
#include "platform/render/mesh.h"

namespace wisp {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& mesh);
  void Destroy();
  void Draw() const;

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace wisp
