// One button of the memory switch panel: pressing pushes it in and lights it, a reset lets it out
// and turns its light off; the win flashing alternates the win look and the lit look.
#pragma once

#include <vector>

#include "platform/render/shape_renderer.h"
#include "platform/scene/component.h"

namespace wisp {

class SwitchButtonController : public Component {
 public:
  static constexpr float kPressedZ = 0.0006f;      // the presser's local z when pushed in
  static constexpr float kReleasedZ = 0.0011755770f;
  static constexpr float kTravelTime = 0.2f;       // seconds

  int index = 0;  // the button's number on its panel, 0 to N−1
  Ref<Object> presserTransform;
  std::vector<Ref<ShapeRenderer>> lights;
  Material lightOffMaterial, lightOnMaterial, lightWinMaterial;

  void OnPress();
  void Reset();
  void SwitchWinMaterial(bool switchMat);

 private:
  void MovePresser(float z);
  void SetLights(const Material& look);
};

}  // namespace wisp
