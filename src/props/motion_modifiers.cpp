/*
 * Moves level objects by writing their transforms directly. LookAt works in the physics step and
 * carries its turning speed from one step to the next, while SinMover works per frame and derives
 * its position afresh from the game time.
 */
#include "props/motion_modifiers.h"

#include <cmath>

#include "platform/math/interpolation.h"
#include "platform/math/rotation.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

// ---- LookAt -----------------------------------------------------------------------------------

void LookAt::Start() {
  if (activateAtStart) DOLookAt();
}

void LookAt::DOLookAt() { isActive = true; }
void LookAt::StopLookAt() { isActive = false; }

void LookAt::FixedUpdate() {
  const Object* target = targetToLookAt.get();
  if (!isActive || !target) return;
  Transform& turning = affectedTransform ? affectedTransform->transform() : transform();
  const Vec3 from = turning.position();
  Vec3 point = target->transform().position();
  // Levelling the point with the turning object makes the direction horizontal, so the goal has no
  // pitch.
  if (ignoreTargetY) point.y = from.y;
  const Vec3 direction = point - from;
  // A direction of almost no length cannot be normalised; this also covers a target straight above
  // when its height is ignored.
  if (glm::length(direction) < 1e-6f) return;
  const Vec3 goal = QuatToEuler(LookRotation(glm::normalize(direction)));
  const Vec3 now = turning.eulerAngles();
  const float dt = Time::fixedDeltaTime();
  // Each call also updates its axis's entry in currentVel, which the next step needs to go on
  // smoothly. From 350 to 10 degrees the turn is 20 forwards, not 340 back.
  const Vec3 next(SmoothDampAngle(now.x, goal.x, currentVel.x, smoothTime, kInfinity, dt),
                  SmoothDampAngle(now.y, goal.y, currentVel.y, smoothTime, kInfinity, dt),
                  SmoothDampAngle(now.z, goal.z, currentVel.z, smoothTime, kInfinity, dt));
  turning.SetEulerAngles(next);
}

// ---- SinMover ---------------------------------------------------------------------------------

void SinMover::Start() { startPosition = transform().position(); }

void SinMover::Update() {
  const float t = static_cast<float>(Time::time());
  // Built from the recorded start and not the current position, so no error adds up. With
  // amplitude 2 the object stays within 2 units either side, and movers of equal frequency sway in
  // step.
  transform().SetPosition(startPosition + Vec3(amplitude * std::sin(t * frequency), 0, 0));
}

// ---- registration -----------------------------------------------------------------------------

WISP_COMPONENT(LookAt, Component) {
  t.Field("affectedTransform", &LookAt::affectedTransform);
  t.Field("targetToLookAt", &LookAt::targetToLookAt);
  t.Field("smoothTime", &LookAt::smoothTime);
  t.Field("isActive", &LookAt::isActive);
  t.Field("activateAtStart", &LookAt::activateAtStart);
  t.Field("ignoreTargetY", &LookAt::ignoreTargetY);
  t.Method("DOLookAt", &LookAt::DOLookAt);
  t.Method("StopLookAt", &LookAt::StopLookAt);
}

WISP_COMPONENT(SinMover, Component) {
  t.Field("amplitude", &SinMover::amplitude);
  t.Field("frequency", &SinMover::frequency);
}

}  // namespace wisp
