/*
 * Copies a loaded model into OpenGL objects and draws it one primitive at a time. Upload merges a
 * primitive's separate attribute lists into one interleaved vertex buffer, adds an index buffer
 * and, for morph targets, a texture of deltas. GpuModel owns the resulting GL names until Destroy,
 * which the destructor and a new Upload also run, so the GL context must be current at those
 * moments.
 */
#include "platform/render/model_gpu.h"

#include <cstddef>

#include "platform/render/model_shaders.h"
#include "platform/render/texture_upload.h"

namespace wisp {

namespace {

// Joint indices are held as floats so that Attribute can describe every member as GL_FLOAT; the
// vertex shader turns them back with int().
struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Vec4 joints;
  Vec4 weights;
};

void Attribute(GLuint location, GLint size, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<const void*>(offset));
}

// Position and normal deltas of every target, in the layout the vertex shader reads.
GLuint UploadMorphs(const ModelPrimitive& p) {
  const size_t vertices = p.positions.size();
  const size_t texels = p.targets.size() * 2 * vertices;
  const int width = shaders::kMorphTextureWidth;
  // Rounds up to whole rows: 2 targets of 300 vertices need 2 * 2 * 300 = 1200 texels, and (1200 +
  // 1023) / 1024 gives 2 rows.
  const int rows = static_cast<int>((texels + static_cast<size_t>(width) - 1) / static_cast<size_t>(width));
  // The zero fill pads the last row and stands in for the normal deltas of a target that has none.
  // With 300 vertices, target 1 has positions from texel 600 and normals from 900.
  std::vector<Vec4> data(static_cast<size_t>(width) * static_cast<size_t>(rows), Vec4(0));
  for (size_t t = 0; t < p.targets.size(); ++t) {
    const MorphTarget& target = p.targets[t];
    for (size_t v = 0; v < vertices; ++v) {
      data[(2 * t) * vertices + v] = Vec4(target.positions[v], 0);
      if (!target.normals.empty()) data[(2 * t + 1) * vertices + v] = Vec4(target.normals[v], 0);
    }
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, rows, 0, GL_RGBA, GL_FLOAT, data.data());
  // The default minifying filter expects mipmaps, and this texture has one level only; without
  // this line it would be incomplete and the deltas unreadable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

GpuPrimitive UploadPrimitive(const ModelPrimitive& p) {
  std::vector<ModelVertex> vertices(p.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    ModelVertex& v = vertices[i];
    v.position = p.positions[i];
    v.normal = p.normals[i];
    v.uv = p.uvs.empty() ? Vec2(0) : p.uvs[i];
    v.joints = p.joints.empty() ? Vec4(0) : Vec4(p.joints[i]);
    // Without weights the whole influence goes to the first joint, so the weights still add up to
    // 1.
    v.weights = p.weights.empty() ? Vec4(1, 0, 0, 0) : p.weights[i];
  }
  GpuPrimitive g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ebo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound here; DrawPrimitive then binds the
  // vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(uint32_t)), p.indices.data(),
               GL_STATIC_DRAW);
  Attribute(0, 3, offsetof(ModelVertex, position));
  Attribute(1, 3, offsetof(ModelVertex, normal));
  Attribute(3, 2, offsetof(ModelVertex, uv));
  Attribute(4, 4, offsetof(ModelVertex, joints));
  Attribute(5, 4, offsetof(ModelVertex, weights));
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(p.indices.size());
  g.vertexCount = static_cast<int>(p.positions.size());
  g.targetCount = static_cast<int>(p.targets.size());
  if (g.targetCount > 0) g.morphs = UploadMorphs(p);
  return g;
}

// Stored as sRGB, so the shader reads it as linear light like the rest of the lighting.
GLuint UploadImage(const ModelImage& image) {
  return UploadTexture(image.width, image.height, image.rgba.data(), TextureEncoding::Srgb, TextureWrap::Repeat);
}

}  // namespace

GpuModel::~GpuModel() { Destroy(); }

void GpuModel::Upload(const Model& model) {
  Destroy();
  for (const ModelMesh& mesh : model.meshes) {
    meshes_.emplace_back();
    for (const ModelPrimitive& p : mesh.primitives) meshes_.back().push_back(UploadPrimitive(p));
  }
  for (const ModelImage& image : model.images) images_.push_back(UploadImage(image));
}

void GpuModel::Destroy() {
  for (auto& mesh : meshes_)
    for (GpuPrimitive& p : mesh) {
      glDeleteVertexArrays(1, &p.vao);
      glDeleteBuffers(1, &p.vbo);
      glDeleteBuffers(1, &p.ebo);
      if (p.morphs) glDeleteTextures(1, &p.morphs);
    }
  meshes_.clear();
  for (GLuint id : images_)
    if (id) glDeleteTextures(1, &id);
  images_.clear();
}

GLuint GpuModel::image(int index) const {
  return index >= 0 && static_cast<size_t>(index) < images_.size() ? images_[static_cast<size_t>(index)] : 0;
}

void DrawPrimitive(const GpuPrimitive& p) {
  glBindVertexArray(p.vao);
  glDrawElements(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace wisp
