/*
 * Copies a mesh into OpenGL buffers and draws it with one indexed call. Upload creates the objects
 * and records the vertex layout in the vertex array, UpdateVertices overwrites vertex data in
 * place, and Destroy returns the object to its empty state. These calls need the GL context
 * current, and so does the destructor while a mesh is uploaded.
 */
#include "platform/render/gpu_mesh.h"

#include <algorithm>
#include <cstddef>

namespace wisp {

GpuMesh::~GpuMesh() { Destroy(); }

void GpuMesh::Upload(const MeshData& mesh, bool dynamic) {
  // Frees an earlier upload, so this can be called again on the same object.
  Destroy();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  // The index buffer binding is stored in the bound vertex array, which is why Draw need only bind
  // that.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, smoothNormal)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  indexCount_ = static_cast<GLsizei>(mesh.indices.size());
  vertexCount_ = mesh.vertices.size();
}

void GpuMesh::UpdateVertices(const std::vector<MeshVertex>& vertices) {
  if (!vbo_) return;
  // A shorter list changes only the first vertices; the rest and the indices stay as uploaded.
  const size_t count = std::min(vertices.size(), vertexCount_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(MeshVertex)), vertices.data());
}

void GpuMesh::Destroy() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  // With the names zeroed, a second Destroy deletes nothing.
  vao_ = vbo_ = ebo_ = 0;
  indexCount_ = 0;
  vertexCount_ = 0;
}

void GpuMesh::Draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace wisp
