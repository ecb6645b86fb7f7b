/*
 * Turns a trigger contact into a tweened hop of the ghost's body. OnTriggerEnter filters the
 * contact, Hop stops the walking and starts the jump tween, and Land gives the walking back when
 * that tween completes. isJumping blocks a second hop meanwhile, and lastCollider blocks the same
 * obstacle until rearmTimer clears it.
 */
#include "ghost/jump_sensor.h"

#include <limits>

#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "ghost/main_character.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void JumpSensor::Start() {
  GhostCharacter* ghost = Ghost();
  if (!ghost) return;
  character = ghost->GetComponent<Rigidbody>();
  movement = ghost->GetComponent<CharacterPlayerMovement>();
  if (!aSource) aSource = GetComponent<AudioSource>();
}

GhostCharacter* JumpSensor::Ghost() {
  if (!ghost_) ghost_ = MainCharacter();
  if (!ghost_) ghost_ = gameObject().GetComponentInParent<GhostCharacter>();
  return ghost_.get();
}

void JumpSensor::OnTriggerEnter(Collider& other) {
  if (isJumping || !other.gameObject().CompareTag("Jumpable") || lastCollider.get() == &other) return;
  GhostCharacter* ghost = Ghost();
  if (!ghost || ghost->isPossessing || !character) return;
  Hop(other);
}

// The obstacle's top plus the clearance, kHopReach ahead; pulled back short of a wall in the way.
Vec3 JumpSensor::HopTarget(const Collider& obstacle) const {
  const Rigidbody& body = *character;
  const Bounds b = obstacle.bounds();
  const float top = b.center.y + b.extents.y + kClearance;
  const Vec3 p = body.position();
  const Vec3 f = body.rotation() * kForward;
  // For a ghost at the origin facing +z and an obstacle top at 1, this gives (0, 1.25, 0.75); a
  // wall hit at distance 0.6 then pulls z back to 0.35.
  Vec3 target(p.x + kHopReach * f.x, kHopReach * f.y + top, p.z + kHopReach * f.z);

  const Vec3 origin(p.x, target.y, p.z);
  Vec3 direction(target.x - p.x, 0, target.z - p.z);
  // A body facing straight up or down leaves no horizontal direction, and a zero vector cannot be
  // normalized.
  if (glm::length(direction) <= 0) return target;
  direction = glm::normalize(direction);
  // The ghost's own colliders and triggers (this sensor among them) are not walls.
  float nearest = std::numeric_limits<float>::infinity();
  for (const RaycastHit& hit :
       Physics::RaycastAll(origin, direction, kHopReach, Physics::kAllLayers, QueryTriggerInteraction::Ignore)) {
    if (hit.rigidbody.get() == &body || hit.distance >= nearest) continue;
    nearest = hit.distance;
    target = hit.point - kClearance * direction;
  }
  return target;
}

void JumpSensor::Hop(Collider& obstacle) {
  Rigidbody* body = character.get();
  if (CharacterPlayerMovement* walk = movement.get()) walk->DisableMovement(true);
  const Vec3 target = HopTarget(obstacle);

  // A kinematic body ignores gravity and contact forces, so the tween alone decides its path.
  body->SetIsKinematic(true);
  isJumping = true;
  if (AudioSource* sound = aSource.get()) {
    sound->pitch = Random::Range(0.8f, 1.2f);
    sound->Play();
  }

  // The callbacks hold Refs because the body or the sensor may be destroyed during the hop; the
  // body gets its physics back even if the sensor is gone.
  Ref<Rigidbody> bodyRef = body;
  Ref<JumpSensor> self = this;
  jumpTween = DOJump(body->transform(), target, kHopHeight, 1, kHopDuration).SetEase(easing).OnComplete([self, bodyRef] {
    if (Rigidbody* b = bodyRef.get()) b->SetIsKinematic(false);
    if (JumpSensor* sensor = self.get()) sensor->Land();
  });
  if (GhostCharacter* ghost = Ghost()) ghost->Jump();

  lastCollider = &obstacle;
  // Without this, hopping on A at 0 s and on B at 0.6 s would let A's timer release B at 1 s,
  // after just 0.4 s.
  rearmTimer.Kill();
  rearmTimer = Tweens::Call(kRearmDelay, [self] {
                 if (JumpSensor* sensor = self.get()) sensor->lastCollider.reset();
               }).SetTarget(*this);
}

void JumpSensor::Land() {
  isJumping = false;
  if (CharacterPlayerMovement* walk = movement.get()) walk->DisableMovement(false);
}

void JumpSensor::StopJump() {
  jumpTween.Kill(false);
  isJumping = false;
}

WISP_COMPONENT(JumpSensor, Component) {
  t.Field("easing", &JumpSensor::easing);
  t.Field("aSource", &JumpSensor::aSource);
  t.Method("StopJump", &JumpSensor::StopJump);
}

}  // namespace wisp
