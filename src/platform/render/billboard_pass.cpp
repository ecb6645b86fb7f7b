/*
 * Collects camera-facing discs as six vertices each, then uploads and draws them all in a single
 * call. Init must succeed before Flush; Add only touches the CPU-side list, which Flush empties
 * once it has drawn.
 */
#include "platform/render/billboard_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/shaders.h"

namespace wisp {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void Attribute(GLuint index, GLint count, GLenum type, GLboolean normalized, size_t stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, normalized, static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}
}  // namespace

bool BillboardPass::Init(std::string& error) {
  // Built first, so a shader that fails leaves no vertex array or buffer behind.
  if (!shader_.Build(shaders::kBillboard.name, shaders::kBillboard.vertex, shaders::kBillboard.fragment, error))
    return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // glVertexAttribPointer records the buffer bound at that moment, so this must come before the
  // attributes.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, centre));
  Attribute(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, corner));
  Attribute(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, size));
  // Normalized, so the shader reads byte 255 as 1.0.
  Attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offsetof(Vertex, r));
  glBindVertexArray(0);
  return true;
}

void BillboardPass::Destroy() {
  shader_.Destroy();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  vao_ = vbo_ = 0;
  vertices_.clear();
}

void BillboardPass::Add(const Vec3& centre, float size, const Color& color) {
  if (size <= 0 || color.a <= 0) return;
  const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // All six vertices hold the same centre; only `corner` tells them apart, leaving the spreading
  // out to the shader.
  for (int i : {0, 1, 2, 0, 2, 3})
    vertices_.push_back({centre, corners[i], size, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)});
}

void BillboardPass::Flush(const FrameView& view) {
  if (vertices_.empty()) return;
  shader_.Use();
  shader_.Set("uView", view.view);
  shader_.Set("uProj", view.projection);
  glEnable(GL_DEPTH_TEST);
  // Discs are still tested against existing depth, but write none, so one disc cannot cut away
  // another behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  EnableBlendOver();
  glBindVertexArray(vao_);
  // The vertex array does not restore the GL_ARRAY_BUFFER binding, which glBufferData needs.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  // Must be turned back on: glClear of the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  vertices_.clear();
}

}  // namespace wisp
