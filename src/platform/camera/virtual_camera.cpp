/*
 * Computes a virtual camera's placement for one frame and stores it for the brain to read. The
 * steps build on each other: follow the target, clamp into the confining box, move the object,
 * then aim from where it ended up. The follow velocity and the snap flag carry over between frames
 * and are reset on activation.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera_confiner.h"
#include "platform/camera/camera_rig.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {

// Critically damped approach of `target`, reaching it in about `smoothTime` seconds; `velocity`
// carries over between frames. Never overshoots the target.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt) {
  // The floor on smoothTime keeps the division finite.
  const float omega = 2.0f / std::max(smoothTime, 1e-4f);
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  Vec3 out = target + (change + temp) * decay;
  if (glm::dot(target - current, out - target) > 0) {  // went past the target: stop on it
    out = target;
    velocity = Vec3(0);
  }
  return out;
}

}  // namespace

void VirtualCamera::Follow(Object* target) { follow = Ref<Object>(target); }
void VirtualCamera::LookAt(Object* target) { lookAt = Ref<Object>(target); }
void VirtualCamera::SetConfiner(Object* volume) { confiner = Ref<Object>(volume); }

void VirtualCamera::OnEnable() {
  activation_ = CameraRig::Activate(*this);
  // Without the snap and the cleared velocity, a camera enabled again would glide in from its old
  // place with its old speed.
  snap_ = true;
  velocity_ = Vec3(0);
}

void VirtualCamera::OnDisable() { CameraRig::Deactivate(*this); }

void VirtualCamera::UpdateState(float deltaTime) {
  Transform& t = transform();
  Vec3 position = t.position();
  if (follow) {
    const Vec3 desired = follow->transform().position() + followOffset;
    if (snap_ || damping <= 0 || deltaTime <= 0) {
      position = desired;
      velocity_ = Vec3(0);
    } else {
      position = SmoothDamp(position, desired, velocity_, damping, deltaTime);
    }
  }
  // Clamping comes after following, so the box has the last word on position. A volume that yields
  // no box leaves the position as it is.
  if (confiner)
    if (std::optional<Bounds> box = CameraConfiner::BoundsOf(*confiner)) position = box->Clamp(position);
  t.SetPosition(position);
  // Aiming must follow SetPosition, since it turns the object from its current position; the
  // rotation is read back only afterwards.
  if (lookAt) t.LookAt(lookAt->transform().position());
  state_ = {position, t.rotation(), fieldOfView};
  snap_ = false;
}

WISP_COMPONENT(VirtualCamera, Component) {
  t.Field("priority", &VirtualCamera::priority);
  t.Field("follow", &VirtualCamera::follow);
  t.Field("lookAt", &VirtualCamera::lookAt);
  t.Field("followOffset", &VirtualCamera::followOffset);
  t.Field("damping", &VirtualCamera::damping);
  t.Field("fieldOfView", &VirtualCamera::fieldOfView);
  t.Field("confiner", &VirtualCamera::confiner);
  t.Method("priority", &VirtualCamera::SetPriority);
  t.Method("Follow", &VirtualCamera::Follow);
  t.Method("LookAt", &VirtualCamera::LookAt);
  t.Method("SetConfiner", &VirtualCamera::SetConfiner);
}

}  // namespace wisp
