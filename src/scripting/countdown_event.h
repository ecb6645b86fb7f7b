// Fires an event list on the call that brings its count to zero, then a timed sequence of
// further event lists, each after its own delay (the delays add up).
#pragma once

#include <vector>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

struct EventSequence {
  EventList evt;
  float delay = 0;  // seconds after the previous entry
};

class CountdownEvent : public Component {
 public:
  int count = 3;
  EventList OnCountFinish;
  std::vector<EventSequence> sequenceList;

  void DecrementCount();

 private:
  Sequence PlaySequence();
};

}  // namespace wisp
