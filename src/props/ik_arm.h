// A chain of N bones that bends so that its tip reaches for a target: the component's object is
// the last bone, its parent the one before, and so on up N levels. Every frame one backward and
// one forward pass move the joints (the first stays where it is) keeping every bone its length;
// a target out of reach lays the chain out straight towards it. Bones turn from their start
// rotations by the turn of their direction; the tip follows the target's turning.
#pragma once

#include <vector>

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class IKArm : public Component {
 public:
  int ArmLength = 0;                // bones of the built chain
  Ref<Object> target;
  std::vector<Ref<Object>> Bones;   // N entries, filled from the hierarchy when it builds
  // ---- recorded when the chain is built ----
  std::vector<float> BoneLengths;   // from each bone to the next (the last is 0)
  float FullLength = 0;
  std::vector<Vec3> Positions;      // the solved joint positions
  std::vector<Vec3> StartDirections;
  std::vector<Quat> StartRotations;
  Quat TargetStartRotation{1, 0, 0, 0};

  void Start() override;
  void LateUpdate() override;

 private:
  void Init();
  void Solve();
  int chainSize() const { return static_cast<int>(Bones.size()); }
};

}  // namespace wisp
