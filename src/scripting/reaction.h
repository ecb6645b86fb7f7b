// A collider of the level paired with the event list that its contact fires; used by the trigger
// counters and the breaking props.
#pragma once

#include "platform/physics/collider.h"
#include "platform/reflect/event_list.h"

namespace wisp {

struct Reaction {
  Ref<Collider> collider;
  EventList OnCollide;
};

}  // namespace wisp
