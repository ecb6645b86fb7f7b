/*
 * Starts a jump tween, and a turn beside it if wanted, from a level event or at start. The
 * target's position and rotation are read once, when the jump begins.
 */
#include "props/jump_to_target.h"

#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void JumpToTarget::Start() {
  if (jumpOnStart) DoJumpTo();
}

void JumpToTarget::DoJumpTo() {
  Object* jumper = origin ? origin.get() : &gameObject();
  Object* point = targetPoint.get();
  if (!jumper || !point) return;
  // A kinematic body is not driven by forces or gravity, which would otherwise fight the tween
  // over the position.
  if (Rigidbody* body = jumper->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
  // The callback runs after this call has returned, so it holds a reference it can test instead of
  // a bare this.
  Ref<JumpToTarget> self(this);
  DOJump(jumper->transform(), point->transform().position(), jumpForce, 1, time)
      .SetEase(customEase)
      .OnComplete([self] {
        if (self) self->onJumpEnd.Invoke();
      });
  // Shares the jump's time and ease so both finish together; the end event hangs on the jump
  // alone.
  if (copyTargetRotation)
    DORotateQuaternion(jumper->transform(), point->transform().rotation(), time).SetEase(customEase);
}

WISP_COMPONENT(JumpToTarget, Component) {
  t.Field("origin", &JumpToTarget::origin);
  t.Field("targetPoint", &JumpToTarget::targetPoint);
  t.Field("time", &JumpToTarget::time);
  t.Field("jumpForce", &JumpToTarget::jumpForce);
  t.Field("onJumpEnd", &JumpToTarget::onJumpEnd);
  t.Field("jumpOnStart", &JumpToTarget::jumpOnStart);
  t.Field("customEase", &JumpToTarget::customEase);
  t.Field("copyTargetRotation", &JumpToTarget::copyTargetRotation);
  t.Method("DoJumpTo", &JumpToTarget::DoJumpTo);
}

}  // namespace wisp
