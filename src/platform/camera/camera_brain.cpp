/*
 * Places the camera object from the live virtual camera's state, blending for a while after the
 * live camera changes. Enabling and disabling only enrol the brain with CameraRig, whose update
 * calls Drive once the virtual cameras have computed their states.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {

float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

CameraState Mix(const CameraState& a, const CameraState& b, float w) {
  return {glm::mix(a.position, b.position, w), glm::slerp(a.rotation, b.rotation, w),
          a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w};
}

}  // namespace

void CameraBrain::OnEnable() { CameraRig::Activate(*this); }

void CameraBrain::OnDisable() { CameraRig::Deactivate(*this); }

void CameraBrain::Drive(VirtualCamera* live, float deltaTime) {
  if (live != live_.get()) {
    live_ = Ref<VirtualCamera>(live);
    // The very first output cuts straight to its target, as there is no earlier placement to blend
    // from.
    blending_ = live && hasOutput_ && defaultBlendTime > 0;
    // Starting from the last output, not the old camera's state, keeps a change in the middle of a
    // blend from jumping.
    blendFrom_ = output_;
    blendElapsed_ = 0;
  } else if (blending_) {
    blendElapsed_ += deltaTime;
  }
  if (!live) return;
  const CameraState& target = live->state();
  const float t = blending_ ? std::min(blendElapsed_ / defaultBlendTime, 1.0f) : 1.0f;
  if (t >= 1) blending_ = false;
  // The target is read afresh each frame, so a blend follows a moving camera. At 0.125 s of a 0.5
  // s blend, t is 0.25 and the eased weight about 0.156.
  output_ = blending_ ? Mix(blendFrom_, target, EaseInOut(t)) : target;
  hasOutput_ = true;
  transform().SetPositionAndRotation(output_.position, output_.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = output_.fieldOfView;
}

WISP_COMPONENT(CameraBrain, Component) { t.Field("defaultBlendTime", &CameraBrain::defaultBlendTime); }

}  // namespace wisp
