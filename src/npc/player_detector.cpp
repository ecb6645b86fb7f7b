/*
 * Catches a ghost that touches the mouth's trigger and hands it to the enemy, which must be set
 * beforehand. The catch sets isAttacking and StopAttack clears it, so contacts in between are
 * ignored. StartAttack and StopAttack also switch the effect on and off.
 */
#include "npc/player_detector.h"

#include "ghost/ghost_character.h"
#include "npc/enemy_controller.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void PlayerDetector::Setup(EnemyController* controller) { parentEnemy = controller; }

void PlayerDetector::OnTriggerEnter(Collider& other) {
  if (isAttacking) return;
  EnemyController* enemy = parentEnemy.get();
  GhostCharacter* ghost = other.gameObject().GetComponentInParent<GhostCharacter>();
  if (!enemy || !ghost || ghost->isBeingAbsorbed) return;
  isAttacking = true;
  // Marked before the enemy is told, so another mouth touching the same ghost leaves it alone.
  ghost->isBeingAbsorbed = true;
  enemy->SetAttackingState(ghost);
}

void PlayerDetector::StartAttack(GhostCharacter*) {
  if (ParticleSystem* fx = attackFX.get()) fx->Play();
  // The angle is added to the current rotation, not set as a target.
  DOLocalRotate(transform(), Vec3(kMouthOpenAngle, 0, 0), kMouthOpenTime, RotateMode::LocalAxisAdd);
}

void PlayerDetector::StopAttack() {
  if (ParticleSystem* fx = attackFX.get()) fx->Stop();
  isAttacking = false;
}

WISP_COMPONENT(PlayerDetector, Component) {
  t.Field("parentEnemy", &PlayerDetector::parentEnemy);
  t.Field("attackFX", &PlayerDetector::attackFX);
  t.Method("Setup", &PlayerDetector::Setup);
  t.Method("StopAttack", &PlayerDetector::StopAttack);
}

}  // namespace wisp
