// An enemy that patrols its authored path and, when the ghost enters its detector, turns to it
// and starts sucking it in while the player taps to escape. Escaping kills the enemy (its object
// goes at the end event of its death animation); failing lets it swallow the ghost and loses the
// level. The detector is hidden after either outcome, so an enemy attacks once per level.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Animator;
class GhostCharacter;
class PlayerDetector;
class TweenPath;

class EnemyController : public Component {
 public:
  static constexpr float kTurnTime = 0.2f;          // seconds to face the caught ghost
  static constexpr float kSwellDelay = 0.15f;       // after a swallow
  static constexpr float kSwellTime = 0.4f;
  static constexpr float kSwellAmount = 0.2f;       // added to the scale on every axis
  static constexpr float kLostLevelDelay = 0.75f;   // seconds to the results screen

  Ref<Object> enemyDieVfx;  // the death effect, a child until used
  // ---- taken when the component starts ----
  Ref<TweenPath> patrolPath;
  Ref<Animator> selfAnimator;
  Ref<PlayerDetector> selfDetector;
  bool hasDetector = false;

  void SetAttackingState(GhostCharacter* ghost);
  void OnMinigameResult(bool playerWon);
  void AfterDieAnimationEffects();

  void Start() override;

 private:
  Ref<GhostCharacter> caught_;
};

}  // namespace wisp
