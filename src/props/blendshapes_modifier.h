// Expressions on a face with blend shapes (the built-in face or a model with morph targets in the
// same order): each operation sets a few shape weights (0 to 100).
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class BlendShapeTarget;

class BlendshapesModifier : public Component {
 public:
  static constexpr float kStrong = 90;  // the weight of an expression
  static constexpr float kFull = 100;

  Ref<BlendShapeTarget> sRenderer;

  void SetIndexAtMax(int index);
  void SetLaugh();
  void SetSad();
  void SetAngry();
  void SetDizzy();
  void SetBigEars();
  void SetBigNose();

 private:
  void Set(int index, float weight);
};

}  // namespace wisp
