// The rig that ties virtual cameras to camera brains: the lists of active ones and the
// LoopPhase::CameraBrain hook (update every active virtual camera, then let every brain drive its
// camera). Internal to platform/camera.
#pragma once

#include <cstdint>

namespace wisp {

class VirtualCamera;
class CameraBrain;

class CameraRig {
 public:
  static uint64_t Activate(VirtualCamera& camera);  // returns the activation order
  static void Deactivate(const VirtualCamera& camera);
  static void Activate(CameraBrain& brain);
  static void Deactivate(const CameraBrain& brain);
  // The live virtual camera: highest priority among the active ones, the latest activated on ties.
  static VirtualCamera* Live();
  static void Update();
};

}  // namespace wisp
