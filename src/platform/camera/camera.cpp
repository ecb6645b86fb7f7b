/*
 * Picks the camera to draw with and converts between world points and screen pixels. Both
 * conversions use the same projection-times-view product, one directly and one inverted, with the
 * size and aspect taken from Screen at the time of the call.
 */
#include "platform/camera/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/device/screen.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene.h"

namespace wisp {

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : SceneManager::Get().FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    // A tagged camera wins at once wherever it stands in the list; the first enabled one is only
    // remembered as the fallback.
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Mat4 Camera::viewMatrix() const {
  const Vec3 eye = transform().position();
  return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // This variant maps depth to -1..1, and ScreenPointToRay relies on that range for its near and
  // far points.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 clip = projectionMatrix(Screen::aspect()) * viewMatrix() * Vec4(world, 1);
  // w is zero for a point level with the camera, so a tiny divisor stands in. Behind the camera w
  // is negative and x and y come out mirrored; callers can tell by the negative depth.
  const Vec3 ndc = Vec3(clip) / (clip.w != 0 ? clip.w : 1e-6f);
  const float depth = glm::dot(world - transform().position(), transform().forward());
  return {(ndc.x * 0.5f + 0.5f) * Screen::width(), (ndc.y * 0.5f + 0.5f) * Screen::height(), depth};
}

void Camera::ScreenPointToRay(const Vec2& pixel, Vec3& origin, Vec3& direction) const {
  const Mat4 inv = glm::inverse(projectionMatrix(Screen::aspect()) * viewMatrix());
  const Vec2 ndc{pixel.x / Screen::width() * 2 - 1, pixel.y / Screen::height() * 2 - 1};
  Vec4 nearP = inv * Vec4(ndc, -1, 1);
  Vec4 farP = inv * Vec4(ndc, 1, 1);
  nearP /= nearP.w;
  farP /= farP.w;
  // The ray starts on the near plane, not at the camera's position.
  origin = Vec3(nearP);
  direction = glm::normalize(Vec3(farP - nearP));
}

WISP_COMPONENT(Camera, Component) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace wisp
