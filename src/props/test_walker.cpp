/*
 * Reads the keyboard each frame, passes the input to the animator and sets the body's velocity
 * from it; either component may be absent.
 */
#include "props/test_walker.h"

#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"

namespace wisp {

void Player::Start() {
  if (!anim) anim = GetComponent<Animator>();
  if (!rbody) rbody = GetComponent<Rigidbody>();
}

void Player::Update() {
  Animator* animator = anim.get();
  if (animator && Input::GetKeyDown(KeyCode::Alpha1)) animator->Play("idle");
  run = Input::GetKey(KeyCode::LeftShift);
  inputH = Input::GetAxisRaw("Horizontal");
  inputV = Input::GetAxisRaw("Vertical");
  if (animator) {
    animator->SetFloat("inputH", inputH);
    animator->SetFloat("inputV", inputV);
    animator->SetBool("run", run);
  }
  const float dt = Time::deltaTime();
  float v = inputV * kForwardSpeed * dt;
  float h = 0;
  // Sideways movement and the run factor apply only going forward. With dt = 0.02 and full input,
  // v = 1 and h = 0.4; running makes them 3 and 1.2.
  if (v > 0) {
    h = inputH * kTurnSpeed * dt;
    if (run) {
      h *= kRunFactor;
      v *= kRunFactor;
    }
  }
  // Sets the vertical velocity to 0 every frame as well.
  if (Rigidbody* body = rbody.get()) body->SetVelocity(Vec3(h, 0, v));
}

WISP_COMPONENT(Player, Component) {
  t.Field("anim", &Player::anim);
  t.Field("rbody", &Player::rbody);
}

}  // namespace wisp
