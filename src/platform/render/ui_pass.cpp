/*
 * Draws the 2D triangles collected for a frame over whatever the framebuffer already holds. Init
 * builds the shader, the vertex layout and an atlas texture that has no storage yet; PrepareAtlas
 * fills that texture, and Flush uploads the batch, draws it run by run and empties it. Both have
 * to run before the first Flush that draws glyphs, because Flush samples the same texture object.
 */
#include "platform/render/ui_pass.h"

#include <cstddef>

#include "platform/render/shaders.h"
#include "platform/store/data_dir.h"

namespace wisp {

namespace {
// The pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
// buffer must be bound first. The offset counts bytes into that buffer and is not a memory
// address.
void Attribute(GLuint index, GLint count, GLenum type, GLboolean normalized, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, normalized, sizeof(Batch2D::Vertex), reinterpret_cast<const void*>(offset));
}
}  // namespace

bool UiPass::Init(std::string& error) {
  if (!shader_.Build(shaders::kUi.name, shaders::kUi.vertex, shaders::kUi.fragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  Attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(Batch2D::Vertex, x));
  Attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(Batch2D::Vertex, u));
  // Normalized, so a byte of 255 reaches the shader as 1.0.
  Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Batch2D::Vertex, r));
  Attribute(3, 4, GL_FLOAT, GL_FALSE, offsetof(Batch2D::Vertex, kind));
  Attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(Batch2D::Vertex, clipX0));
  glBindVertexArray(0);

  atlasReady_ = false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void UiPass::PrepareAtlas() {
  if (atlasReady_) return;
  // Set before the load, so an atlas that comes back empty is not tried again every frame; Destroy
  // clears it.
  atlasReady_ = true;
  const std::filesystem::path& data = DataDir::path();
  // Without a data folder the path stays empty; joining would give a bare file name in the working
  // directory.
  atlas_.LoadOrBake(data.empty() ? std::filesystem::path() : data / GlyphAtlas::kCacheFileName);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of any width
  const uint8_t blank = 0;
  // An empty atlas still gets one zero texel, so the texture is complete and can be sampled.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.empty() ? 1 : atlas_.width(), atlas_.empty() ? 1 : atlas_.height(), 0,
               GL_RED, GL_UNSIGNED_BYTE, atlas_.empty() ? &blank : atlas_.pixels().data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

void UiPass::Destroy() {
  shader_.Destroy();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  vao_ = vbo_ = texture_ = 0;
  pictures_.Destroy();
  atlasReady_ = false;
  batch_.Clear();
}

void UiPass::Flush(int width, int height) {
  const auto& vertices = batch_.vertices();
  if (vertices.empty()) return;
  shader_.Use();
  shader_.Set("uScreen", Vec2(width, height));
  shader_.Set("uAtlas", 0);
  shader_.Set("uPicture", 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  EnableBlendOver();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Batch2D::Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  for (const Batch2D::Run& run : batch_.runs()) {
    glActiveTexture(GL_TEXTURE1);
    // A run without a picture has the atlas stand in on unit 1, replacing the picture of the run
    // before.
    glBindTexture(GL_TEXTURE_2D, run.picture ? run.picture : texture_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  // Unit 1 is still active here, so this unbinds the last picture; the atlas stays on unit 0.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  batch_.Clear();
}

}  // namespace wisp
