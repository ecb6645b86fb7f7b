/*
 * Decides when an object breaks and carries out the break. Collisions are matched by collider
 * identity against two lists, and both lead to Break, which can also be called directly through
 * reflection. `isBroken` guards both entrances; it is a registered field too, so an object loaded
 * with it set never reacts.
 */
#include "props/breaking_behaviour.h"

#include <algorithm>

#include "core/fx_manager.h"
#include "core/level_session.h"
#include "ghost/ghost_character.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/haptics.h"
#include "platform/physics/physics_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void BreakingBehaviour::Awake() {
  Object* fragments = fragmentedObject.get();
  if (!fragments) return;
  aSource = fragments->GetComponent<AudioSource>();
  // Otherwise the source could start by itself when Break activates the fragments; Break plays it
  // explicitly instead.
  if (AudioSource* sound = aSource.get()) sound->playOnAwake = false;
}

void BreakingBehaviour::OnCollisionEnter(const Collision& collision) {
  if (isBroken) return;
  const Collider* other = collision.collider.get();
  if (!other) return;
  const bool listed = std::any_of(objectsToReactWith.begin(), objectsToReactWith.end(),
                                  [&](const Ref<Collider>& c) { return c.get() == other; });
  if (listed) Break();
  // Each matching record runs its list, even when the first rule has just broken the object.
  for (size_t i = 0; i < reactionList.size(); ++i) {
    if (reactionList[i].collider.get() != other) continue;
    // Does nothing if the object is already broken. On the first break, OnObjectBreak has run
    // before this record's OnCollide does.
    Break();
    reactionList[i].OnCollide.Invoke();
  }
}

void BreakingBehaviour::Break() {
  if (isBroken) return;
  // Set before anything else happens, so a Break call arriving from an OnObjectBreak listener
  // returns at once instead of breaking twice.
  isBroken = true;
  if (Object* intact = originalObject.get()) intact->SetActive(false);
  if (Object* fragments = fragmentedObject.get()) fragments->SetActive(true);
  // Comes after the fragments are activated, because the source sits on that object and an
  // inactive one cannot play.
  if (AudioSource* sound = aSource.get()) sound->Play();
  if (!dontUnpossess)
    if (GhostCharacter* ghost = LevelSession::CurrentGhost())
      if (ghost->isPossessing) ghost->UnpossesCurrentObject();
  if (!dontSpawnCoins) FXManager::get()->SpawnCoinsAround(transform().position());
  OnObjectBreak.Invoke();
  Haptics::Pulse(HapticType::MediumImpact);
  if (destroyFragments) ShrinkFragments();
}

void BreakingBehaviour::ShrinkFragments() {
  Object* fragments = fragmentedObject.get();
  if (!fragments) return;
  for (Transform* piece : fragments->transform().children()) {
    Ref<Object> pieceObject(&piece->gameObject());
    // With the current constants a piece waits 0.25 s, shrinks for 1.5 s and is hidden at 1.75 s.
    // It is deactivated, not destroyed. The callback holds a Ref because the piece may be gone by
    // then.
    DOScale(*piece, 0.0f, kShrinkDuration).SetDelay(kShrinkDelay).OnComplete([pieceObject] {
      if (Object* o = pieceObject.get()) o->SetActive(false);
    });
  }
}

WISP_COMPONENT(BreakingBehaviour, Component) {
  t.Field("originalObject", &BreakingBehaviour::originalObject);
  t.Field("fragmentedObject", &BreakingBehaviour::fragmentedObject);
  t.Field("isBroken", &BreakingBehaviour::isBroken);
  t.Field("objectsToReactWith", &BreakingBehaviour::objectsToReactWith);
  t.Field("reactionList", &BreakingBehaviour::reactionList);
  t.Field("OnObjectBreak", &BreakingBehaviour::OnObjectBreak);
  t.Field("dontUnpossess", &BreakingBehaviour::dontUnpossess);
  t.Field("destroyFragments", &BreakingBehaviour::destroyFragments);
  t.Field("dontSpawnCoins", &BreakingBehaviour::dontSpawnCoins);
  t.Method("Break", &BreakingBehaviour::Break);
}

}  // namespace wisp
