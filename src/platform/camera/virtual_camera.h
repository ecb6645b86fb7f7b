// A virtual camera: a placement and lens that the camera brain may hand to the main camera. It
// follows a target at an offset (critically damped), aims at a look-at target, and stays inside
// its confining volume. The live one is the highest `priority` among the active ones; on a tie,
// the one activated last. Every active virtual camera updates once a frame in
// LoopPhase::CameraBrain and moves its own object to the result.
#pragma once

#include <cstdint>

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Object;

struct CameraState {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
};

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<Object> follow;              // empty: the camera stays where its object is
  Ref<Object> lookAt;              // empty: the camera keeps its object's rotation
  Vec3 followOffset{0, 0, -10};    // from the follow target, in world axes
  float damping = 0.5f;            // seconds to catch up with the follow target; 0 snaps
  float fieldOfView = 60;          // vertical, degrees
  Ref<Object> confiner;            // the confining volume (see camera_confiner.h); empty: none

  // Entry points.
  void Follow(Object* target);
  void LookAt(Object* target);
  void SetPriority(int value) { priority = value; }
  void SetConfiner(Object* volume);

  // The placement computed this frame.
  const CameraState& state() const { return state_; }
  // Larger is more recent: set each time the camera becomes active.
  uint64_t activationOrder() const { return activation_; }

  void OnEnable() override;
  void OnDisable() override;

  // The rig's side: one frame of following and aiming.
  void UpdateState(float deltaTime);

 private:
  CameraState state_;
  Vec3 velocity_{0};
  bool snap_ = true;  // the first frame after activation jumps to the target
  uint64_t activation_ = 0;
};

}  // namespace wisp
