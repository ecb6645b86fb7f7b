// The camera brain sits on the main camera's object. Each frame, in LoopPhase::CameraBrain, it
// places its object and sets its Camera's field of view from the live virtual camera; when the
// live camera changes it blends from where the camera was to the new one over
// `defaultBlendTime` seconds of game time, eased in and out. With no live virtual camera the
// camera stays where it is. The background colour stays the Camera's own.
#pragma once

#include "platform/camera/virtual_camera.h"
#include "platform/scene/component.h"

namespace wisp {

class CameraBrain : public Component {
 public:
  float defaultBlendTime = 0.5f;  // seconds; 0 cuts

  // The virtual camera the brain follows now (the one blended to, during a blend).
  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }
  // What the brain gave its camera this frame.
  const CameraState& output() const { return output_; }

  void OnEnable() override;
  void OnDisable() override;

  // The rig's side: one frame of driving the camera.
  void Drive(VirtualCamera* live, float deltaTime);

 private:
  Ref<VirtualCamera> live_;
  bool hasOutput_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0;
  CameraState blendFrom_;
  CameraState output_;
};

}  // namespace wisp
