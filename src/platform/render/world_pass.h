// The world pass: every visible ShapeRenderer lit by the scene's lights, opaque shapes first,
// see-through ones after them from far to near, with their pictures (shape_texture.h) and
// intensity; the blend-shape faces, blended on the CPU each frame; plus single shapes and
// outlines for hooks.
#pragma once

#include <string>
#include <vector>

#include "platform/render/frame_view.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader.h"
#include "platform/render/shadow_pass.h"
#include "platform/render/shape_texture.h"

namespace wisp {

class BlendShapeRenderer;

class WorldPass {
 public:
  bool Init(std::string& error);
  void Destroy();

  // Reads the visible shapes of the scene for this frame.
  void Collect(const FrameView& view);
  const std::vector<ShadowCaster>& casters() const { return casters_; }
  const GpuMesh* meshes() const { return meshes_; }
  const Shader& program() const { return world_; }

  // Sets up lighting; `shadows` is null when the key light casts none this frame.
  void Begin(const SceneLighting& lighting, const RenderSettings& settings, const ShadowPass* shadows);
  void DrawScene();
  void DrawShape(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive);
  void DrawOutline(PrimitiveShape shape, const Mat4& world, const Color& color, float widthPixels);

 private:
  struct Locations {
    GLint model, normalMatrix, color, emissive, intensity, textured, texRect, texOffset, rim;
  };
  // How a surface is drawn besides its colour.
  struct Look {
    float intensity = 1;
    GLuint texture = 0;  // 0: none
    Vec4 rect{0, 0, 1, 1};
    Vec2 offset{0, 0};
    Color rim{1, 1, 1, 0};  // the shape's rim colour; alpha is its strength (0: none)
  };
  struct Item {
    const ShapeRenderer* shape;
    Mat4 world;
    float depth;  // along the view, for sorting see-through shapes
  };
  const GpuMesh& Mesh(PrimitiveShape shape) const { return meshes_[static_cast<int>(shape)]; }
  void Draw(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive);
  void Draw(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive, const Look& look);
  void DrawItem(const Item& item);
  void SetSurface(const Mat4& world, const Color& color, bool emissive, const Look& look);
  void DrawFaces();
  void SetWorldUniforms(const SceneLighting& lighting, const RenderSettings& settings);
  void SetShadowUniforms(const ShadowPass* shadows, const RenderSettings& settings);

  GpuMesh meshes_[6];
  Shader world_, outline_;
  Locations at_{};
  FrameView view_;
  std::vector<Item> opaque_, seeThrough_;
  std::vector<const BlendShapeRenderer*> faces_;
  GpuMesh faceSkin_, faceFeatures_;
  std::vector<MeshVertex> blended_;
  ShapeTextures textures_;
  std::vector<ShadowCaster> casters_;
};

}  // namespace wisp
