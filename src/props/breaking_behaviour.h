// A breakable object: the first contact with a listed collider (or a Break() from an event or a
// touch trigger) swaps the intact model for its fragments, plays the breaking sound, lets the
// ghost out of whatever it possesses, bursts little coins, runs OnObjectBreak and pulses the
// phone. It breaks once; later contacts and calls do nothing. There is no force threshold: only
// the listed colliders matter.
#pragma once

#include <vector>

#include "control/breakable.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "scripting/reaction.h"

namespace wisp {

class AudioSource;

class BreakingBehaviour : public Component, public Breakable {
 public:
  static constexpr float kShrinkDelay = 0.25f, kShrinkDuration = 1.5f;  // seconds

  Ref<Object> originalObject;    // the intact model, hidden at the break
  Ref<Object> fragmentedObject;  // optional: its direct children are the fragments
  bool isBroken = false;
  std::vector<Ref<Collider>> objectsToReactWith;  // contact with one of these breaks it
  std::vector<Reaction> reactionList;             // contact breaks it and runs the record's list
  EventList OnObjectBreak;
  Ref<AudioSource> aSource;  // found on fragmentedObject when created; plays only at the break
  bool dontUnpossess = false;
  bool destroyFragments = false;  // fragments shrink away after the break
  bool dontSpawnCoins = false;

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Break() override;

 private:
  void ShrinkFragments();
};

}  // namespace wisp
