// The level's contact sensor: an invisible trigger volume that watches one collider (or a short
// list), checks that the contact is fast enough and, when asked, that the thing is possessed, and
// then fires onTriggerEnter, at once or after `delay`. It can also break what touched it and throw
// the ghost out of it, towards this trigger. Every accepted contact by a body faster than 11
// units per second counts towards the "NoMercy" achievement.
//
// The tests of a contact, in order (the first that fails ends it): the collider is watched; the
// trigger has not fired yet (unless multipleActivations); with hasToBePossessed, the Possessable on
// the collider's object or a parent is possessed; with a minForceToActivate, a collider with a
// body is at least that fast (one without a body passes).
#pragma once

#include <vector>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ActionTrigger : public Component {
 public:
  static constexpr float kViolentSpeed = 11;  // units per second; faster contacts count for "NoMercy"
  static constexpr const char* kViolentAchievement = "NoMercy";

  Ref<Collider> reactionCollider;
  std::vector<Ref<Collider>> additionalReactors;
  bool alreadyActivated = false;
  EventList onTriggerEnter;
  float delay = 0;                 // seconds from the contact to the firing; 0 fires within it
  bool dontHideMesh = false;       // keep the volume's shape visible while playing
  float minForceToActivate = 0;    // least speed of the touching body, units per second; 0: any
  bool breakAndUnpossessOnTouch = false;
  bool multipleActivations = false;
  bool hasToBePossessed = false;

  void SetCollider(Collider* col) { reactionCollider = col; }
  Collider* GetCollider() const { return reactionCollider.get(); }

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 protected:
  bool Watches(const Collider& c) const;
  // False when a minimum speed is set and the collider's body is slower.
  bool FastEnough(const Collider& c) const;

 private:
  Sequence FireAfterDelay();
};

}  // namespace wisp
