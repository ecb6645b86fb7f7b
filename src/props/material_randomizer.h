// Gives its renderer a look drawn from a list.
#pragma once

#include <vector>

#include "platform/render/shape_renderer.h"
#include "platform/scene/component.h"

namespace wisp {

class MaterialRandomizer : public Component {
 public:
  std::vector<Material> possibleMaterials;
  bool randomizeAtStart = false;

  void Randomize();
  void Start() override;
};

}  // namespace wisp
