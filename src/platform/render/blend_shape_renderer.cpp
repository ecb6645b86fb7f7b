/*
 * Holds the built-in face's weights behind range checks and registers its authored fields.
 */
#include "platform/render/blend_shape_renderer.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/scene/transform.h"

namespace wisp {

void BlendShapeRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= kFaceShapes) return;
  // An authored list may be shorter than kFaceShapes; it is filled up with zeros before the write.
  if (static_cast<int>(blendShapeWeights.size()) < kFaceShapes) blendShapeWeights.resize(kFaceShapes, 0);
  blendShapeWeights[index] = std::clamp(weight, 0.0f, 100.0f);
}

// An index past the end of a short list reads as 0.
float BlendShapeRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= static_cast<int>(blendShapeWeights.size())) return 0;
  return blendShapeWeights[index];
}

// `size` applies first, along the object's own axes.
Mat4 BlendShapeRenderer::drawMatrix() const { return glm::scale(transform().localToWorldMatrix(), size); }

WISP_COMPONENT(BlendShapeRenderer, BlendShapeTarget) {
  t.Field("color", &BlendShapeRenderer::color);
  t.Field("featureColor", &BlendShapeRenderer::featureColor);
  t.Field("size", &BlendShapeRenderer::size);
  t.Field("blendShapeWeights", &BlendShapeRenderer::blendShapeWeights);
}

}  // namespace wisp
