// Shadows of the key light: a depth map seen from the light, fitted each frame around the part
// of the world the camera looks at, and sampled softly by the world pass.
#pragma once

#include <string>
#include <vector>

#include "platform/render/frame_view.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader.h"
#include "platform/render/shape_renderer.h"

namespace wisp {

struct ShadowCaster {
  PrimitiveShape shape;
  Mat4 world;
};

class ShadowPass {
 public:
  static constexpr int kSize = 2048;  // texels a side

  bool Init(std::string& error);
  void Destroy();

  // Draws the casters into the depth map; false (nothing drawn) when there is no key light.
  bool Draw(const FrameView& view, const SceneLighting& lighting, const std::vector<ShadowCaster>& casters,
            const GpuMesh* meshes);
  const Mat4& lightViewProjection() const { return lightViewProj_; }
  float texelWorldSize() const { return texelWorld_; }
  GLuint texture() const { return depth_; }

 private:
  void Fit(const FrameView& view, const Vec3& lightDir, const std::vector<ShadowCaster>& casters);

  Shader shader_;
  GLuint fbo_ = 0, depth_ = 0;
  Mat4 lightViewProj_{1};
  float texelWorld_ = 0.01f;
};

}  // namespace wisp
