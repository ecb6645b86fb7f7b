// Anything drawn with blend shapes (morph targets) whose weights the game sets, 0 to 100 each:
// the built-in face (BlendShapeRenderer) and glTF models (ModelRenderer). What changes an
// expression holds one of these and does not mind which.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class BlendShapeTarget : public Component {
 public:
  // Out-of-range indices are ignored; weights are kept in [0, 100].
  virtual void SetBlendShapeWeight(int index, float weight) = 0;
  virtual float GetBlendShapeWeight(int index) const = 0;
  virtual int blendShapeCount() const = 0;
};

}  // namespace wisp
