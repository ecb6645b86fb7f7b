/*
 * Turns the time the ghost spends at a house object into points for one need. StartIncrease poses
 * the ghost and takes its walking away, Update sends one icon per tick towards the bar, and
 * StopIncrease gives the walking back, called from outside or by Update once the bar needs no
 * more. isIncreasing ties the three together. The bar is looked up through the house at each use
 * and never stored here.
 */
#include "housing/stat_increaser.h"

#include "core/level_session.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "housing/character_stat_bar.h"
#include "housing/house_view_manager.h"
#include "housing/housing_ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

void StatIncreaser::Start() { houseManager = gameObject().GetComponentInParent<HouseViewManager>(); }

// Null while the object has no house above it or the house has no screen; StartIncrease then
// refuses and Update ends the use.
CharacterStatBar* StatIncreaser::Bar() const {
  HouseViewManager* house = houseManager.get();
  HousingUIManager* ui = house ? house->uiManager.get() : nullptr;
  if (!ui) return nullptr;
  switch (statType) {
    case StateType::Food: return ui->foodStatBar.get();
    case StateType::Fun: return ui->funStatBar.get();
    default: return ui->energyStatBar.get();
  }
}

void StatIncreaser::StartIncrease() {
  CharacterStatBar* bar = Bar();
  // A bar that is full, or that the points still flying will fill, takes no more.
  if (isIncreasing || !bar || bar->IsAtMax() || bar->IsPendingFull()) return;
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  if (ghost)
    if (Animator* anim = ghost->animator.get()) anim->SetTrigger(animationTriggerName);
  isIncreasing = true;
  HoldGhost(true);
  // Without a ghost the use still runs and fills the bar; only the placing is skipped.
  if (!ghost) return;
  if (Object* spot = characterTransform.get()) {
    ghost->transform().SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
    // Speed left over from walking would carry the ghost off the spot.
    if (Rigidbody* body = ghost->GetBody()) body->SetVelocity(Vec3(0));
  }
}

void StatIncreaser::StopIncrease() {
  // A stop without a use must not fire the stop trigger or hand back a joystick that something
  // else has taken.
  if (!isIncreasing) return;
  isIncreasing = false;
  if (GhostCharacter* ghost = LevelSession::CurrentGhost())
    if (Animator* anim = ghost->animator.get()) anim->SetTrigger(kStopTrigger);
  if (consumeElement)
    for (const Ref<Object>& item : consumableList)
      if (item) item->SetActive(false);
  HoldGhost(false);
}

void StatIncreaser::HoldGhost(bool hold) {
  LevelSession::EnableJoystick(!hold);
  if (GhostCharacter* ghost = LevelSession::CurrentGhost())
    if (CharacterPlayerMovement* walk = ghost->movement.get()) walk->DisableMovement(hold);
}

void StatIncreaser::Update() {
  if (!isIncreasing) return;
  tickTracker += Time::deltaTime();
  if (tickTracker < timePerTick) return;
  // The excess is dropped, so a slow frame yields one point: with timePerTick 1, a tracker at 2.5
  // sends one icon and counts from 0 again.
  tickTracker = 0;
  CharacterStatBar* bar = Bar();
  if (!bar || bar->SpawnIncreasingFeedback(spriteToBar.prefab, transform().position(), false)) StopIncrease();
}

WISP_COMPONENT(StatIncreaser, Component) {
  t.Field("statType", &StatIncreaser::statType);
  t.Field("timePerTick", &StatIncreaser::timePerTick);
  t.Field("animationTriggerName", &StatIncreaser::animationTriggerName);
  t.Field("spriteToBar", &StatIncreaser::spriteToBar);
  t.Field("consumeElement", &StatIncreaser::consumeElement);
  t.Field("consumableList", &StatIncreaser::consumableList);
  t.Field("characterTransform", &StatIncreaser::characterTransform);
  t.Method("StartIncrease", &StatIncreaser::StartIncrease);
  t.Method("StopIncrease", &StatIncreaser::StopIncrease);
}

}  // namespace wisp
