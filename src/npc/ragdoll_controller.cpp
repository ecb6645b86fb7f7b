/*
 * Turns the animator back on even when no hip is set; only the move needs one.
 */
#include "npc/ragdoll_controller.h"

#include "platform/anim/animator.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void RagdollController::RagdollToLife() {
  if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(true);
  Object* bone = hip.get();
  if (!bone) return;
  const Vec3 rest = bone->transform().position();
  // With the default height, a hip at (2, 0.3, 5) puts the person at (2, -0.4, 5).
  transform().SetPosition(Vec3(rest.x, finalYPos, rest.z));
}

WISP_COMPONENT(RagdollController, Component) {
  t.Field("hip", &RagdollController::hip);
  t.Field("finalYPos", &RagdollController::finalYPos);
  t.Method("RagdollToLife", &RagdollController::RagdollToLife);
}

}  // namespace wisp
