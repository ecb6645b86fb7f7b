// Cycles a renderer through a list of looks, one every `delay` seconds, from the first physics step.
#pragma once

#include <vector>

#include "platform/render/shape_renderer.h"
#include "platform/scene/component.h"

namespace wisp {

class MaterialSwitch : public Component {
 public:
  std::vector<Material> Materials;
  Ref<ShapeRenderer> Renderer;
  float delay = 2;         // seconds between switches
  // ---- run-time state ----
  int matIndex = -1;
  float nextMaterial = 0;  // game time of the next switch

  void FixedUpdate() override;
};

}  // namespace wisp
