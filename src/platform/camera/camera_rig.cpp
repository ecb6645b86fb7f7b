/*
 * Holds the program-wide lists of enabled virtual cameras and brains and runs one frame over them.
 * Components join and leave from their OnEnable and OnDisable. Update moves the virtual cameras
 * first, then picks the live one and hands it to the brains, so that they read placements from the
 * same frame.
 */
#include "platform/camera/camera_rig.h"

#include <algorithm>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/time/time.h"

namespace wisp {

namespace {

struct Lists {
  std::vector<Ref<VirtualCamera>> cameras;
  std::vector<Ref<CameraBrain>> brains;
  uint64_t activations = 0;
};

Lists& State() {
  static Lists lists;
  return lists;
}

template <class T>
void Remove(std::vector<Ref<T>>& list, const T& item) {
  // References whose object is gone are swept out along with the item.
  std::erase_if(list, [&](const Ref<T>& r) { return r.get() == &item || !r; });
}

}  // namespace

uint64_t CameraRig::Activate(VirtualCamera& camera) {
  State().cameras.push_back(Ref<VirtualCamera>(&camera));
  // Counting before returning makes the first order 1, and no two activations share a number, so a
  // priority tie always has one winner.
  return ++State().activations;
}

void CameraRig::Deactivate(const VirtualCamera& camera) { Remove(State().cameras, camera); }

void CameraRig::Activate(CameraBrain& brain) {
  State().brains.push_back(Ref<CameraBrain>(&brain));
}

void CameraRig::Deactivate(const CameraBrain& brain) { Remove(State().brains, brain); }

VirtualCamera* CameraRig::Live() {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& r : State().cameras) {
    VirtualCamera* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // With two cameras at priority 10 and activation orders 3 and 5, the one with 5 wins.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
      best = c;
  }
  return best;
}

void CameraRig::Update() {
  const float dt = Time::deltaTime();
  // Loops over a copy, so a component that is enabled or disabled during the calls can change the
  // real list without breaking the iteration. Each reference is checked again just before its
  // call.
  const std::vector<Ref<VirtualCamera>> cameras = State().cameras;
  for (const Ref<VirtualCamera>& r : cameras)
    if (VirtualCamera* c = r.get(); c && c->isActiveAndEnabled()) c->UpdateState(dt);
  VirtualCamera* live = Live();
  const std::vector<Ref<CameraBrain>> brains = State().brains;
  for (const Ref<CameraBrain>& r : brains)
    if (CameraBrain* b = r.get(); b && b->isActiveAndEnabled()) b->Drive(live, dt);
}

}  // namespace wisp
