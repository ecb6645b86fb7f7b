// Animates the colour of a renderer's materials to a target colour, once or there and back. The
// materials of an object are its ShapeRenderers in order, so `specificMaterialIndex` 1 is the
// object's second renderer.
#pragma once

#include <string>

#include "platform/render/shape_renderer.h"
#include "platform/scene/component.h"

namespace wisp {

class MaterialMorpher : public Component {
 public:
  Color targetColor{1, 1, 1, 1};
  float duration = 3;             // seconds
  bool morphAtStart = false;
  bool loop = false;              // there and back instead of one run
  int specificMaterialIndex = -1; // −1: every material

  void AutoMorph();
  void Morph(ShapeRenderer* rend);
  void Morph(ShapeRenderer* rend, const Color& c);
  // "#RRGGBB", "#RRGGBBAA" or a colour name; anything else morphs to transparent black.
  void MorphColor(std::string colorString);
  void SetSpecificPropertyZero(std::string property);

  void Start() override;
};

}  // namespace wisp
