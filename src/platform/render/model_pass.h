// The models of the world (ModelRenderer): each frame every mesh of every visible model is drawn
// with the model shader (morphs and skinning on the GPU) and the world pass's lighting, and into
// the key light's shadow map. Models are uploaded the first time they are seen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_view.h"
#include "platform/render/model_gpu.h"
#include "platform/render/shader.h"
#include "platform/render/uniform_copy.h"

namespace wisp {

class ModelRenderer;

class ModelPass {
 public:
  ModelPass();
  bool Init(std::string& error);
  void Destroy();

  // Reads the visible models of the scene for this frame.
  void Collect();
  // Into the bound shadow map.
  void DrawShadows(const Mat4& lightViewProjection);
  // Lit as `world` (the world pass's program, its frame uniforms set) lights shapes.
  void Draw(const Shader& world, const FrameView& view);

 private:
  struct Item {
    const ModelRenderer* renderer;
    const Model* model;
    const GpuModel* gpu;
    bool seeThrough;
  };
  // Where a program keeps what changes from one mesh to the next, looked up once.
  struct MeshUniforms {
    explicit MeshUniforms(const Shader& program);
    GLint model, skinned, morphCount, vertexCount, morphWeights, joints, normalMatrix, color, rim, textured;
  };
  const GpuModel* Upload(const std::shared_ptr<const Model>& model);
  void DrawItem(const MeshUniforms& at, const Item& item, bool lit);
  // False when a joint object of the skin is gone (the mesh is not drawn then).
  bool SetJoints(GLint at, const ModelRenderer& r, const ModelSkin& skin);

  struct Uploaded {
    std::weak_ptr<const Model> model;
    std::unique_ptr<GpuModel> gpu;
  };
  Shader lit_, shadow_;
  std::unique_ptr<MeshUniforms> litAt_, shadowAt_;
  UniformCopy copy_;
  GLuint noMorphs_ = 0;  // bound when a primitive has no morph targets
  std::map<const Model*, Uploaded> uploaded_;
  std::vector<Item> items_;
  std::vector<Mat4> joints_;
};

}  // namespace wisp
