// Brings a person whose animator was switched off (a ragdoll) back to life: the animator comes
// back on and the person stands where the ragdoll's hip came to rest, at a fixed floor height.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class RagdollController : public Component {
 public:
  Ref<Object> hip;          // the hip bone
  float finalYPos = -0.4f;  // world height the person is put back at

  void RagdollToLife();
};

}  // namespace wisp
