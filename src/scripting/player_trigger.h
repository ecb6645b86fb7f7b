// An area that reacts to the ghost itself: every time the ghost's own collider enters, OnTrigger
// fires. Possessed objects (the ghost's collider is off inside them) and everything else are
// ignored.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class PlayerTrigger : public Component {
 public:
  EventList OnTrigger;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wisp
