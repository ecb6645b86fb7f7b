// The world pass: every visible ShapeRenderer lit by the scene's lights, opaque shapes first,
// see-through ones after them from far to near; plus single shapes and outlines for hooks.
#pragma once

#include <string>
#include <vector>

#include "platform/render/frame_view.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader.h"
#include "platform/render/shadow_pass.h"

namespace wisp {

class WorldPass {
 public:
  bool Init(std::string& error);
  void Destroy();

  // Reads the visible shapes of the scene for this frame.
  void Collect(const FrameView& view);
  const std::vector<ShadowCaster>& casters() const { return casters_; }
  const GpuMesh* meshes() const { return meshes_; }

  // Sets up lighting; `shadows` is null when the key light casts none this frame.
  void Begin(const SceneLighting& lighting, const RenderSettings& settings, const ShadowPass* shadows);
  void DrawScene();
  void DrawShape(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive);
  void DrawOutline(PrimitiveShape shape, const Mat4& world, const Color& color, float widthPixels);

 private:
  struct Locations {
    GLint model, normalMatrix, color, emissive;
  };
  struct Item {
    const ShapeRenderer* shape;
    Mat4 world;
    float depth;  // along the view, for sorting see-through shapes
  };
  const GpuMesh& Mesh(PrimitiveShape shape) const { return meshes_[static_cast<int>(shape)]; }
  void Draw(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive);
  void SetWorldUniforms(const SceneLighting& lighting, const RenderSettings& settings);
  void SetShadowUniforms(const ShadowPass* shadows, const RenderSettings& settings);

  GpuMesh meshes_[6];
  Shader world_, outline_;
  Locations at_{};
  FrameView view_;
  std::vector<Item> opaque_, seeThrough_;
  std::vector<ShadowCaster> casters_;
};

}  // namespace wisp
