// A face mesh whose shape is blended from its rest shape and weighted blend shapes (morph
// targets): vertex = rest + Σ weight/100 × offset of shape i. The built-in face is a round head
// with eyes, ears, nose and mouth; its shapes, by index:
//   0 eyes closed   1 brows up      2 cheeks puffed   3 smile    4 mouth open
//   5 eyes crossed (dizzy)           6 frown           7 big ears 8 big nose
// Pure data like ShapeRenderer; the renderer blends and draws it every frame.
#pragma once

#include <vector>

#include "platform/math/types.h"
#include "platform/render/blend_shape_target.h"

namespace wisp {

class BlendShapeRenderer : public BlendShapeTarget {
 public:
  static constexpr int kFaceShapes = 9;

  Color color{0.98f, 0.86f, 0.74f, 1};  // skin
  Color featureColor{0.2f, 0.12f, 0.1f, 1};  // eyes, brows and mouth
  Vec3 size{1, 1, 1};
  std::vector<float> blendShapeWeights = std::vector<float>(kFaceShapes, 0.0f);  // 0..100

  void SetBlendShapeWeight(int index, float weight) override;
  float GetBlendShapeWeight(int index) const override;
  int blendShapeCount() const override { return kFaceShapes; }
  Mat4 drawMatrix() const;
};

}  // namespace wisp
