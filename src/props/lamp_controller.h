// A lamp: its lit and unlit looks, the scene lighting that goes with it and an optional light of
// its own. FlickAndBreakLamp flickers it (off, on, off, on, off, two frames each) and leaves it,
// and the scene, dark.
#pragma once

#include "platform/render/shape_renderer.h"
#include "platform/scene/component.h"

namespace wisp {

class LampController : public Component {
 public:
  static constexpr int kFlickerSteps = 5;
  static constexpr int kFramesPerStep = 2;

  Material offLampMaterial{{0.35f, 0.33f, 0.3f, 1}, false};
  Material OnLampMaterial;        // replaced when it starts by the renderer's look (the lit one)
  Ref<Object> relatedLight;       // may be empty
  Ref<ShapeRenderer> selfRenderer;

  void SetOnLamp();
  void SetOffLamp();
  void FlickAndBreakLamp();

  void Start() override;

 private:
  void SetLit(bool lit);
  Sequence Flicker();
};

}  // namespace wisp
