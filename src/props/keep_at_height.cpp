/*
 * Measures the height error each physics step, turns it into a limited force and applies that
 * force reversed. The error memory carries over from step to step.
 */
#include "props/keep_at_height.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"

namespace wisp {

void KeepAtHeight::Awake() { rb = GetComponent<Rigidbody>(); }

// dt must not be zero. With Kp 10, Ki 0, Kd 2, dt 0.02, error 0.5 and last error 0.6, the force is
// 5 - 10 = -5, applied as 5 N upwards to brake the fall.
Vec3 KeepAtHeight::ControlForce(const Vec3& error, float dt) {
  Vec3 force = Kp * error + Ki * totalError * dt + Kd * (error - lastError) / dt;
  lastError = error;
  totalError += error;
  const float length = glm::length(force);
  if (length > kMaxForce) force *= kMaxForce / length;
  return force;
}

void KeepAtHeight::FixedUpdate() {
  Rigidbody* body = rb.get();
  Object* target = targetHeight.get();
  // Leaving here keeps the error memory unchanged while there is no target.
  if (!body || !target) return;
  const Vec3 p = body->position();
  const Vec3 error(0, p.y - target->transform().position().y, 0);
  const Vec3 force = ControlForce(error, Time::fixedDeltaTime());
  // Gravity points down, so subtracting it lifts; this share comes on top of the limited force.
  if (body->useGravity()) body->AddForce(-force - Physics::gravity() * body->mass(), ForceMode::Force);
  else body->AddForce(-force, ForceMode::Force);
}

WISP_COMPONENT(KeepAtHeight, Component) {
  t.Field("targetHeight", &KeepAtHeight::targetHeight);
  t.Field("Kp", &KeepAtHeight::Kp);
  t.Field("Ki", &KeepAtHeight::Ki);
  t.Field("Kd", &KeepAtHeight::Kd);
  t.Field("totalError", &KeepAtHeight::totalError);
  t.Field("lastError", &KeepAtHeight::lastError);
}

}  // namespace wisp
