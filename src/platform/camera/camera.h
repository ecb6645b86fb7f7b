// platform/camera — the camera rig. Owns the main Camera (placement, lens, background colour),
// virtual cameras (priority, follow and look-at targets, damping, a confining volume), the
// camera brain that hands the live virtual camera to the main camera with a blend, and confining
// boxes. It runs in LoopPhase::CameraBrain, after the animators and before rendering. It must not
// know the game's cameras or levels, physics (a collider's bounds come through a provider, see
// camera_confiner.h) or the renderer (which reads the Camera).
//
// The camera that renders the world. The main camera is the enabled camera tagged "MainCamera"
// (or the first enabled camera). The camera brain drives its placement from the virtual cameras;
// the renderer reads its placement, lens and background colour.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Camera : public Component {
 public:
  float fieldOfView = 60;     // vertical, degrees
  float nearClipPlane = 0.3f;  // world units
  float farClipPlane = 1000;   // world units
  Color backgroundColor{0.53f, 0.75f, 0.92f, 1};

  static Camera* main();

  // View and projection as drawn: left-handed, so +x is to the right on screen.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // A point of the world to screen pixels (origin bottom left); z is the distance along forward.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The ray from the camera through a screen pixel.
  void ScreenPointToRay(const Vec2& pixel, Vec3& origin, Vec3& direction) const;
};

}  // namespace wisp
