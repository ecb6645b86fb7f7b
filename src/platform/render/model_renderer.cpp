/*
 * Loads a glTF model when the component wakes, builds child objects for its nodes and keeps its
 * morph weights. Awake fills `loaded_` and `nodes_`; the draw code later reads poses through
 * NodeTransform and weights through GetBlendShapeWeight, so moving a child object is enough to
 * move its mesh or joint.
 */
#include "platform/render/model_renderer.h"

#include <algorithm>

#include "platform/model/model_library.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace wisp {

void ModelRenderer::Awake() {
  if (model.empty()) return;
  loaded_ = ModelLibrary::Load(model);
  if (!loaded_) return;
  // Sized before MakeNode runs, as that writes by node index. Nodes not reached from a root keep
  // an empty reference.
  nodes_.assign(loaded_->nodes.size(), Ref<Object>());
  for (int root : loaded_->roots) MakeNode(root, transform());
  // Weights not given start at the model's own defaults.
  const size_t count = static_cast<size_t>(loaded_->morphTargetCount());
  const size_t given = std::min(blendShapeWeights.size(), count);
  blendShapeWeights.resize(count, 0.0f);
  for (const ModelMesh& mesh : loaded_->meshes)
    if (mesh.weights.size() == count) {
      // With 4 targets and 2 weights given, entries 2 and 3 come from the first mesh that lists 4
      // defaults; a default of 0.25 becomes 25.
      for (size_t i = given; i < count; ++i) blendShapeWeights[i] = mesh.weights[i] * 100;
      break;
    }
  for (float& w : blendShapeWeights) w = std::clamp(w, 0.0f, 100.0f);
}

void ModelRenderer::MakeNode(int index, Transform& parent) {
  const ModelNode& node = loaded_->nodes[static_cast<size_t>(index)];
  Object& o = Object::Create(node.name, gameObject().scene());
  o.SetLayer(gameObject().layer());
  Transform& t = o.transform();
  t.SetParent(&parent, false);
  t.SetLocalPosition(node.translation);
  t.SetLocalRotation(node.rotation);
  t.SetLocalScale(node.scale);
  nodes_[static_cast<size_t>(index)] = Ref<Object>(&o);
  for (int child : node.children) MakeNode(child, t);
}

Transform* ModelRenderer::NodeTransform(int node) const {
  if (node < 0 || static_cast<size_t>(node) >= nodes_.size()) return nullptr;
  Object* o = nodes_[static_cast<size_t>(node)].get();
  return o ? &o->transform() : nullptr;
}

// Before a model is loaded the list's own length counts, so SetBlendShapeWeight can then change
// existing entries but not add any.
int ModelRenderer::blendShapeCount() const {
  return loaded_ ? loaded_->morphTargetCount() : static_cast<int>(blendShapeWeights.size());
}

void ModelRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) return;
  // The list is a public field and may have been shortened since Awake; it grows again up to the
  // index being set.
  if (blendShapeWeights.size() <= static_cast<size_t>(index)) blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
  blendShapeWeights[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
}

float ModelRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0;
  return blendShapeWeights[static_cast<size_t>(index)];
}

WISP_COMPONENT(ModelRenderer, BlendShapeTarget) {
  t.Field("model", &ModelRenderer::model);
  t.Field("color", &ModelRenderer::color);
  t.Field("rimColor", &ModelRenderer::rimColor);
  t.Field("rimStrength", &ModelRenderer::rimStrength);
  t.Field("blendShapeWeights", &ModelRenderer::blendShapeWeights);
}

}  // namespace wisp
