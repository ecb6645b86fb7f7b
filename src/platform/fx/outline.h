// An outline drawn around an object's meshes, and a fill pass over them: the data the renderer
// reads (it draws the outline while the component is enabled). Every value has a plain setter, so
// tweens and level events can drive it.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Outline : public Component {
 public:
  Color outlineColor{1, 1, 1, 1};  // alpha fades the outline
  float outlineWidth = 4;          // screen pixels at a blur and dilate shift of 1
  float blurShift = 1;             // how soft the edge is, about 0..1
  float dilateShift = 1;           // how far the outline grows out, about 0..1
  Color fillColor{1, 1, 1, 0};     // the colour laid over the meshes; alpha 0 shows none

  void SetOutlineColor(const Color& c) { outlineColor = c; }
  void SetOutlineAlpha(float a) { outlineColor.a = a; }
  void SetOutlineWidth(float pixels) { outlineWidth = pixels < 0 ? 0 : pixels; }
  void SetBlurShift(float shift) { blurShift = shift; }
  void SetDilateShift(float shift) { dilateShift = shift; }
  void SetFillColor(const Color& c) { fillColor = c; }
  void SetFillAlpha(float a) { fillColor.a = a; }
};

}  // namespace wisp
