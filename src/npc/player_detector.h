// The mouth of an enemy: a trigger volume that catches the ghost when it comes in. Its parent is
// where a swallowed ghost goes. It catches once: the enemy hides it after the escape contest.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class EnemyController;
class GhostCharacter;
class ParticleSystem;

class PlayerDetector : public Component {
 public:
  static constexpr float kMouthOpenAngle = -50;  // degrees about its x axis
  static constexpr float kMouthOpenTime = 0.25f;

  Ref<EnemyController> parentEnemy;
  Ref<ParticleSystem> attackFX;
  bool isAttacking = false;

  void Setup(EnemyController* controller);
  void StartAttack(GhostCharacter* ghost);
  void StopAttack();

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wisp
