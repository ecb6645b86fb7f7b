/*
 * Fills a FrameView from the main camera, or from a fixed viewpoint above and behind the origin
 * when there is none.
 */
#include "platform/render/frame_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/camera.h"
#include "platform/scene/transform.h"

namespace wisp {

FrameView MainCameraView(int width, int height, const Color& defaultSky) {
  FrameView v;
  v.width = width;
  v.height = height;
  // A target of height 0 gets aspect 1 instead of a division by zero; 1920 by 1080 gives about
  // 1.78.
  const float aspect = height > 0 ? static_cast<float>(width) / height : 1;
  if (const Camera* camera = Camera::main()) {
    v.view = camera->viewMatrix();
    v.projection = camera->projectionMatrix(aspect);
    v.eye = camera->transform().position();
    v.sky = camera->backgroundColor;
    return v;
  }
  v.eye = {0, 6, -10};
  v.view = glm::lookAtLH(v.eye, Vec3(0, 0.5f, 0), kUp);
  v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  v.sky = defaultSky;
  return v;
}

}  // namespace wisp
