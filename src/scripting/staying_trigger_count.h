// An area that one collider must occupy for a total time: contact uses up `countdown` (seconds at
// a decrementSpeed of 1) while the collider is inside, pauses while it is out, and when it is
// used up the area fires onTriggerExit and then OnCountDone, and reacts to nothing more.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class Collider;

class StayingTriggerCount : public Component {
 public:
  Ref<Collider> reactionCollider;  // the one collider that counts
  bool isFull = false;             // done; enter and exit are ignored from then on
  float countdown = 100;           // contact time left, seconds at a decrementSpeed of 1
  float decrementSpeed = 1;        // 0 never completes
  bool isInContact = false;
  EventList OnCountDone;
  EventList onTriggerEnter;
  EventList onTriggerExit;  // also fired once more when the count is done

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Update() override;

 private:
  bool Counts(const Collider& other) const { return !isFull && reactionCollider.get() == &other; }
};

}  // namespace wisp
