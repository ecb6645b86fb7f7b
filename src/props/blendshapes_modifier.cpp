/*
 * Maps named expressions to fixed shape indices and writes their weights through Set, which does
 * nothing without a target. Shapes that a call doesn't mention keep their weight, so expressions
 * can add up on one face.
 */
#include "props/blendshapes_modifier.h"

#include "platform/reflect/type_registry.h"
#include "platform/render/blend_shape_target.h"

namespace wisp {

void BlendshapesModifier::Set(int index, float weight) {
  if (BlendShapeTarget* face = sRenderer.get()) face->SetBlendShapeWeight(index, weight);
}

void BlendshapesModifier::SetIndexAtMax(int index) { Set(index, kStrong); }
// Laugh and sad share shapes 3 and 6: each raises its own and zeroes the other, so switching
// between them leaves no mix.
void BlendshapesModifier::SetLaugh() {
  Set(3, kStrong);
  Set(6, 0);
}
void BlendshapesModifier::SetSad() {
  Set(3, 0);
  Set(6, kStrong);
}
void BlendshapesModifier::SetAngry() { Set(3, kStrong); }
void BlendshapesModifier::SetDizzy() { Set(5, kStrong); }
void BlendshapesModifier::SetBigEars() { Set(7, kFull); }
void BlendshapesModifier::SetBigNose() { Set(8, kFull); }

WISP_COMPONENT(BlendshapesModifier, Component) {
  t.Field("sRenderer", &BlendshapesModifier::sRenderer);
  t.Method("SetIndexAtMax", &BlendshapesModifier::SetIndexAtMax);
  t.Method("SetLaugh", &BlendshapesModifier::SetLaugh);
  t.Method("SetSad", &BlendshapesModifier::SetSad);
  t.Method("SetAngry", &BlendshapesModifier::SetAngry);
  t.Method("SetDizzy", &BlendshapesModifier::SetDizzy);
  t.Method("SetBigEars", &BlendshapesModifier::SetBigEars);
  t.Method("SetBigNose", &BlendshapesModifier::SetBigNose);
}

}  // namespace wisp
