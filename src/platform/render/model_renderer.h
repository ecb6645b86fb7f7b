// A glTF model in the world (content/Models/<model>): when it wakes it makes the model's node
// hierarchy as child objects named after the glTF nodes, so joints are ordinary transforms that
// animators move by path ("Armature/Hips/Head") and accessories can hang from. The renderer draws
// every mesh of the model each frame: meshes on plain nodes with that node object's world
// matrix, skinned meshes bent by their joint objects (on the GPU, up to kMaxJoints joints), all
// blended by the morph weights, in the material's base colour and picture times `color`.
// Pure data like ShapeRenderer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/model/model.h"
#include "platform/render/blend_shape_target.h"
#include "platform/scene/handle.h"

namespace wisp {

class Object;

class ModelRenderer : public BlendShapeTarget {
 public:
  std::string model;  // path under content/Models: "Face.glb"
  Color color{1, 1, 1, 1};  // multiplied into the base colour; alpha below 1 draws see-through
  // The silhouette blends towards `rimColor` by up to `rimStrength` (0 none, 1 all), as a
  // shape's rim does: the ghost's model body stands out on any ground.
  Color rimColor{1, 1, 1, 1};
  float rimStrength = 0;
  // The morph weights ×100 (0..100), by morph target; the model's own defaults fill what is not given.
  std::vector<float> blendShapeWeights;

  void SetBlendShapeWeight(int index, float weight) override;
  float GetBlendShapeWeight(int index) const override;
  int blendShapeCount() const override;

  void Awake() override;

  // What the renderer reads: the model (null until awake, or when the file is unusable) and the
  // transform made for a node (null when that object is gone).
  const std::shared_ptr<const Model>& loadedModel() const { return loaded_; }
  Transform* NodeTransform(int node) const;

 private:
  void MakeNode(int node, Transform& parent);

  std::shared_ptr<const Model> loaded_;
  std::vector<Ref<Object>> nodes_;
};

}  // namespace wisp
