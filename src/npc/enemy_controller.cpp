/*
 * Runs an enemy's single attack from catch to outcome. SetAttackingState freezes the patrol,
 * starts the escape contest and turns to the ghost; the contest's result comes back to
 * OnMinigameResult, which either kills the enemy or swallows the ghost and ends the level. The
 * caught ghost is kept in between, because the result carries only won or lost.
 */
#include "npc/enemy_controller.h"

#include "core/hud_manager.h"
#include "core/level_session.h"
#include "ghost/ghost_character.h"
#include "npc/player_detector.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_path.h"

namespace wisp {

void EnemyController::Start() {
  selfAnimator = GetComponent<Animator>();
  patrolPath = GetComponent<TweenPath>();
  selfDetector = gameObject().GetComponentInChildren<PlayerDetector>(true);
  hasDetector = selfDetector.get() != nullptr;
  // The detector is given this enemy here, so that it has a controller to work with.
  if (PlayerDetector* detector = selfDetector.get()) detector->Setup(this);
}

void EnemyController::SetAttackingState(GhostCharacter* ghost) {
  Log::Info("Settings atatcking state");
  if (Animator* anim = selfAnimator.get()) {
    anim->SetBool("IsMoving", false);
    anim->SetBool("IsAbsorbing", true);
    anim->SetTrigger("Attack");
  }
  caught_ = ghost;
  if (ghost) ghost->StartGettingAbsorbed(&gameObject());
  if (HUDManager* hud = LevelSession::Hud()) {
    Ref<EnemyController> self = this;
    hud->StartEscapingMinigame([self](bool won) {
      if (EnemyController* enemy = self.get()) enemy->OnMinigameResult(won);
    });
  }
  if (TweenPath* path = patrolPath.get()) path->DOPause();
  // The animation, the contest and the pause go ahead without a ghost; only the turn needs one.
  if (!ghost) return;
  Ref<PlayerDetector> detector = selfDetector;
  Ref<GhostCharacter> target = ghost;
  // The detector's attack waits for the 0.2 s turn to finish, so it starts with the enemy facing
  // where the ghost stood at the catch.
  DOLookAt(transform(), ghost->transform().position(), kTurnTime).OnComplete([detector, target] {
    if (PlayerDetector* d = detector.get()) d->StartAttack(target.get());
  });
}

void EnemyController::OnMinigameResult(bool playerWon) {
  if (PlayerDetector* detector = selfDetector.get()) {
    detector->StopAttack();
    detector->gameObject().SetActive(false);
  }
  GhostCharacter* ghost = caught_.get();
  Animator* anim = selfAnimator.get();
  if (playerWon) {
    if (anim) anim->SetTrigger("Die");
    if (ghost) ghost->StopGettingAbsorbed();
    return;
  }
  if (anim) anim->SetBool("IsAbsorbing", false);
  if (ghost) {
    // The object holding the detector serves as the mouth; without a detector or a parent, the
    // enemy itself does.
    PlayerDetector* detector = selfDetector.get();
    Transform* mouth = detector ? detector->transform().parent() : nullptr;
    ghost->GetAbsorbed(mouth ? &mouth->gameObject() : &gameObject());
  }
  // Relative, so a scale of 1 grows to 1.2. It ends at 0.15 + 0.4 = 0.55 s, before the 0.75 s
  // delay of the level's end is over.
  DOScale(transform(), Vec3(kSwellAmount), kSwellTime).SetRelative().SetEase(Ease::OutBack).SetDelay(kSwellDelay);
  LevelSession::EndLevel(false, kLostLevelDelay);
}

void EnemyController::AfterDieAnimationEffects() {
  if (Object* vfx = enemyDieVfx.get()) {
    // Detached, keeping its world placement, because the enemy's object is switched off below and
    // would hide a child with it.
    vfx->transform().SetParent(nullptr, true);
    vfx->SetActive(true);
  }
  gameObject().SetActive(false);
}

WISP_COMPONENT(EnemyController, Component) {
  t.Field("enemyDieVfx", &EnemyController::enemyDieVfx);
  t.Method("OnMinigameResult", &EnemyController::OnMinigameResult);
  t.Method("AfterDieAnimationEffects", &EnemyController::AfterDieAnimationEffects);
}

}  // namespace wisp
