// Ground that reaches on to the horizon: four flat borders round a level's ground, in its colour,
// so that no camera looking down sees where the ground ends. The object stands at the middle of
// the ground's top; the borders lie flush with it, beside the ground and never over it (so the
// two never fight for a pixel, and the ground's sides stay hidden), and far away they fade into
// the sky with the fog. They cast no shadow and carry no collider: the
// ghost walks on the ground itself, never on its skirt.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class GroundSkirt : public Component {
 public:
  Vec2 size{10, 10};                     // x and z extent of the ground it borders, world units
  float reach = 400;                     // how far the borders run out: past where the fog hides them
  Color color{0.56f, 0.82f, 0.48f, 1};   // the ground's colour (sRGB)

  // Builds the four borders as children of the object.
  void Awake() override;
};

}  // namespace wisp
