// Where a frame is seen from: the target's size, the camera's matrices and the sky colour.
#pragma once

#include "platform/math/types.h"

namespace wisp {

struct FrameView {
  int width = 0, height = 0;
  Mat4 view{1}, projection{1};
  Vec3 eye{0};
  Color sky;
};

// The main camera's view of a target of this size; a default view of the origin when the scene
// has no camera.
FrameView MainCameraView(int width, int height, const Color& defaultSky);

}  // namespace wisp
