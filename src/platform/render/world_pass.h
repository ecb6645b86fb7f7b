// The world pass: every visible ShapeRenderer lit by the scene's lights, opaque shapes first,
// see-through ones after them from far to near; plus single shapes and outlines for hooks.
#pragma once

#include <string>

#include "platform/render/frame_view.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader.h"

namespace wisp {

class WorldPass {
 public:
  bool Init(std::string& error);
  void Destroy();

  void Begin(const FrameView& view, const SceneLighting& lighting, const RenderSettings& settings);
  void DrawScene();
  void DrawShape(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive);
  void DrawOutline(PrimitiveShape shape, const Mat4& world, const Color& color, float widthPixels);

 private:
  struct Locations {
    GLint model, normalMatrix, color, emissive;
  };
  const GpuMesh& Mesh(PrimitiveShape shape) const { return meshes_[static_cast<int>(shape)]; }
  void Draw(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive);
  void SetWorldUniforms(const SceneLighting& lighting, const RenderSettings& settings);

  GpuMesh meshes_[6];
  Shader world_, outline_;
  Locations at_{};
  FrameView view_;
};

}  // namespace wisp
