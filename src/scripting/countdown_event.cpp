/*
 * Counts calls down and, on the one that reaches zero, fires OnCountFinish and starts the timed
 * list.
 */
#include "scripting/countdown_event.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

void CountdownEvent::DecrementCount() {
  if (count <= 0) return;  // exhausted: later calls do nothing more
  // Lowered before the events run, so a listener that calls DecrementCount again finds 0 and
  // returns.
  --count;
  if (count != 0) return;
  OnCountFinish.Invoke();
  if (!sequenceList.empty()) StartSequence(PlaySequence());
}

Sequence CountdownEvent::PlaySequence() {
  for (size_t i = 0; i < sequenceList.size(); ++i) {
    // Each wait begins after the previous entry fired: delays of 1 and 2 fire at 1 s and 3 s.
    co_await Wait(sequenceList[i].delay);
    sequenceList[i].evt.Invoke();
  }
}

WISP_STRUCT(EventSequence) {
  t.Field("evt", &EventSequence::evt);
  t.Field("delay", &EventSequence::delay);
}

WISP_COMPONENT(CountdownEvent, Component) {
  t.Field("count", &CountdownEvent::count);
  t.Field("OnCountFinish", &CountdownEvent::OnCountFinish);
  t.Field("sequenceList", &CountdownEvent::sequenceList);
  t.Method("DecrementCount", &CountdownEvent::DecrementCount);
}

}  // namespace wisp
