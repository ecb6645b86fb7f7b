// A mesh uploaded to the GPU: vertex array with position (location 0), normal (location 1),
// smooth normal (location 2) and texture coordinates (location 3).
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

  // `dynamic` meshes expect their vertices to be replaced often (UpdateVertices).
  void Upload(const MeshData& mesh, bool dynamic = false);
  // Replaces the vertices (same count as uploaded; more are ignored).
  void UpdateVertices(const std::vector<MeshVertex>& vertices);
  void Destroy();
  void Draw() const;

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei indexCount_ = 0;
  size_t vertexCount_ = 0;
};

}  // namespace wisp
