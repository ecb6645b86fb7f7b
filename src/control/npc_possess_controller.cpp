/*
 * Lets a possessed character be walked with the stick once its possession animation is over.
 * Possession starts a lift and a spin, and the end of the spin sets canBeMoved, which opens both
 * the frame update for the animator and the physics step for the walking. Stick input is stored
 * regardless of that flag.
 */
#include "control/npc_possess_controller.h"

#include "core/level_session.h"
#include "ghost/joystick_broadcast.h"
#include "ghost/possessable.h"
#include "ghost/walk_step.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void NPCPossessController::Start() {
  animator = gameObject().GetComponentInChildren<Animator>();
  selfBody = GetComponent<Rigidbody>();
  if (Possessable* possessable = GetComponent<Possessable>()) {
    possessable->onGetPossesed.AddListener([this] { OnBeingPossessed(); }, this);
    possessable->onGetUnpossesed.AddListener([this] { OnBeingUnPossessed(); }, this);
  }
  // The joystick is subscribed to only when the level starts; until then desiredMove keeps its
  // initial value.
  LevelSession::OnStartLevel().AddListener(
      [this] { onJoystickMove().AddListener([this](Vec2 input) { GetInput(input); }, this); }, this);
}

void NPCPossessController::OnBeingPossessed() {
  // Takes the body out of the simulation, so gravity and collisions do not work against the tweens
  // below or the walking that follows.
  if (Rigidbody* rb = selfBody.get()) rb->SetIsKinematic(true);
  Transform& t = transform();
  // The height is a world coordinate, not a distance: a character at y 0.2 rises to 1 and returns
  // to 0.2.
  DOMoveY(t, kLiftHeight, kLiftDuration).SetThereAndBack();
  Ref<NPCPossessController> self(this);
  // Adding 360 degrees gives a full turn that ends at the starting facing. The spin unlocks
  // walking because it is the longer tween, 1.2 s against 0.6 s, so the lift has ended by then.
  DORotate(t, Vec3(0, 360, 0), kSpinDuration, RotateMode::WorldAxisAdd).SetEase(Ease::InOutSine).OnComplete([self] {
    if (self) self->canBeMoved = true;
  });
  if (Animator* anim = animator.get()) anim->SetTrigger("GetPossessed");
}

void NPCPossessController::StopControl() {
  canBeMoved = false;
  // Must be cleared here, as Update returns early once canBeMoved is false and would leave the
  // walking animation on.
  if (Animator* anim = animator.get()) anim->SetBool("IsMoving", false);
}

void NPCPossessController::Update() {
  if (!canBeMoved) return;
  // Uses the same threshold as FixedUpdate, so the animation and the actual movement start and
  // stop at the same stick length.
  if (Animator* anim = animator.get()) anim->SetBool("IsMoving", glm::length(desiredMove) > kDeadZone);
}

void NPCPossessController::FixedUpdate() {
  if (!canBeMoved) return;
  if (glm::length(desiredMove) <= kDeadZone) return;
  Rigidbody* rb = selfBody.get();
  const Vec3 from = rb ? rb->position() : transform().position();
  const Quat facing = rb ? rb->rotation() : transform().rotation();
  // Measured afresh from the current position each step, so the target keeps ahead of the
  // character: at speed 10, a stick of 0.5 puts it 5 units away. The stick's length thus sets the
  // pace.
  const Vec3 target = from + desiredMove * characterSpeed;
  // currentVelocity is a member because the damping needs its state from one step to the next.
  const WalkStep step =
      StepTowards(from, facing, target, currentVelocity, smoothTime, rotationSpeed, Time::fixedDeltaTime());
  // With a body, the pose goes through physics; without one, the transform is set directly, so the
  // character can still walk.
  if (rb) {
    rb->MovePosition(step.position);
    rb->MoveRotation(step.rotation);
  } else {
    transform().SetPositionAndRotation(step.position, step.rotation);
  }
}

WISP_COMPONENT(NPCPossessController, Component) {
  t.Field("characterSpeed", &NPCPossessController::characterSpeed);
  t.Field("currentVelocity", &NPCPossessController::currentVelocity);
  t.Field("smoothTime", &NPCPossessController::smoothTime);
  t.Field("rotationSpeed", &NPCPossessController::rotationSpeed);
  t.Field("animator", &NPCPossessController::animator);
  t.Field("selfBody", &NPCPossessController::selfBody);
  t.Field("canBeMoved", &NPCPossessController::canBeMoved);
  t.Field("desiredMove", &NPCPossessController::desiredMove);
  t.Method("OnBeingPossessed", &NPCPossessController::OnBeingPossessed);
  t.Method("OnBeingUnPossessed", &NPCPossessController::OnBeingUnPossessed);
  t.Method("StopControl", &NPCPossessController::StopControl);
}

}  // namespace wisp
