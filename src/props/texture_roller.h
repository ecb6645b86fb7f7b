// Scrolls its renderer's picture along v, five texture units every two seconds, endlessly.
#pragma once

#include "platform/render/shape_renderer.h"
#include "platform/scene/component.h"

namespace wisp {

class TextureRoller : public Component {
 public:
  static constexpr float kRollDistance = 5;  // texture units along v per roll
  static constexpr float kRollTime = 2;      // seconds per roll

  Ref<ShapeRenderer> selfRenderer;  // found when it starts

  void ActivateRoll();
  void Start() override;
};

}  // namespace wisp
