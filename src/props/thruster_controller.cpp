/*
 * Feedback loops that steer a craft's rigid body. In every physics step an axis measures the body,
 * gives the step length, the measured value and the wanted value to its PID controller, and
 * applies the output times `power` as a force or torque along one world axis. All of them depend
 * on the body reference that the base Start stores, and do nothing while it is empty. Horizontal
 * aims at a position copied from its stations at start, whereas Vertical and Turret read their
 * target's current position in each step.
 */
#include "props/thruster_controller.h"

#include <algorithm>
#include <string>

#include "ghost/possessable.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

void Controller::Start() { rigidbody = GetComponent<Rigidbody>(); }

// ---- Horizontal -------------------------------------------------------------------------------

void Horizontal::Start() {
  // An override of Start hides the base one, so it has to call it; otherwise `rigidbody` stays
  // empty and FixedUpdate returns at once.
  Controller::Start();
  targetPositions.clear();
  // An empty station still gets an entry, at the world origin, so that the indices of
  // targetPositions match those of `targets`.
  for (const Ref<Object>& station : targets)
    targetPositions.push_back(station ? station->transform().position() : Vec3(0));
}

// Selects a station by its index in `targets`. A bad index is logged and the previous selection
// stays; until a first valid call the craft steers towards x = 0, the default of targetPosition.
void Horizontal::SetTarget(int index) {
  if (index < 0 || index >= static_cast<int>(targetPositions.size())) {
    Log::Warning("Horizontal on \"" + gameObject().name() + "\": no station " + std::to_string(index));
    return;
  }
  targetPosition = targetPositions[index];
}

void Horizontal::SetFlame(Object* flame, float value) const {
  if (!flame) return;
  // The clamp affects only the flame's look; the force in FixedUpdate uses the unclamped output.
  value = std::clamp(value, 0.0f, 1.0f);
  const bool shown = value >= kFlameThreshold;
  flame->SetActive(shown);
  if (shown) flame->transform().SetLocalScale(Vec3(value * flameSize));
}

void Horizontal::FixedUpdate() {
  Rigidbody* body = rigidbody.get();
  if (!body) return;
  const float out = controller.Update(Time::fixedDeltaTime(), body->position().x, targetPosition.x);
  body->AddForce(Vec3(out * power, 0, 0), ForceMode::Force);
  // Opposite signs mean that at most one flame shows. With out = 0.5 the left flame is scaled to
  // 0.5 * flameSize, while the right one gets -0.5, which clamps to 0 and hides it.
  SetFlame(flameRight.get(), -out);
  SetFlame(flameLeft.get(), out);
}

// ---- Vertical ---------------------------------------------------------------------------------

void Vertical::Start() {
  Controller::Start();
  if (!enableOnPossess) return;
  Possessable* possessable = GetComponent<Possessable>();
  if (!possessable) return;
  // Starts switched off and waits for the possession events. This is reached only if a Possessable
  // exists, since without one nothing here would switch the component on again.
  SetEnabled(false);
  Ref<Vertical> self = this;
  possessable->onGetPossesed.AddListener([self] { if (Vertical* v = self.get()) v->SetEnabled(true); }, this);
  possessable->onGetUnpossesed.AddListener([self] { if (Vertical* v = self.get()) v->SetEnabled(false); }, this);
}

void Vertical::FixedUpdate() {
  Rigidbody* body = rigidbody.get();
  if (!body) return;
  const Object* goal = target.get();
  const float wanted = goal ? goal->transform().position().y : height;
  const float out = controller.Update(Time::fixedDeltaTime(), body->position().y, wanted);
  body->AddForce(Vec3(0, out * power, 0), ForceMode::Force);
}

// ---- Turret -----------------------------------------------------------------------------------

void Turret::FixedUpdate() {
  Rigidbody* body = rigidbody.get();
  const Object* goal = target.get();
  if (!body || !goal) return;
  Vec3 toTarget = goal->transform().position() - body->position();
  // Only the heading matters, so the height difference is dropped before the angle is measured.
  toTarget.y = 0;
  // A target straight above or below the body gives no heading, and normalizing a zero vector
  // would divide by zero.
  if (glm::length(toTarget) < 1e-6f) return;
  toTarget = glm::normalize(toTarget);
  const Vec3 forward = body->rotation() * kForward;
  // Both angles are measured from kForward about kUp, so the controller compares like with like;
  // the body's forward is flattened first so that pitch does not enter the result.
  const float current = SignedAngle(kForward, Vec3(forward.x, 0, forward.z), kUp);
  const float wanted = SignedAngle(kForward, toTarget, kUp);
  const float out = controller.UpdateAngle(Time::fixedDeltaTime(), current, wanted);
  body->AddTorque(Vec3(0, out * power, 0), ForceMode::Force);
}

// ---- registration -----------------------------------------------------------------------------

namespace {
void SetPowerOf(Controller& c, float value) { c.SetPower(value); }
}  // namespace

WISP_COMPONENT(Controller, Component) {
  t.Field("controller", &Controller::controller);
  t.Field("power", &Controller::power);
  t.Setter("Power", &SetPowerOf);
  t.Method("SetTarget", &Controller::SetTarget);
}

WISP_COMPONENT(Horizontal, Controller) {
  t.Field("targets", &Horizontal::targets);
  t.Field("flameRight", &Horizontal::flameRight);
  t.Field("flameLeft", &Horizontal::flameLeft);
  t.Field("flameSize", &Horizontal::flameSize);
}

WISP_COMPONENT(Vertical, Controller) {
  t.Field("target", &Vertical::target);
  t.Field("height", &Vertical::height);
  t.Field("enableOnPossess", &Vertical::enableOnPossess);
  t.Method("SetHeight", &Vertical::SetHeight);
}

WISP_COMPONENT(Turret, Controller) { t.Field("target", &Turret::target); }

}  // namespace wisp
