#include "scripting/multi_trigger.h"

#include "platform/reflect/type_registry.h"
#include "scripting/zone_shape.h"

namespace wisp {

void MultiTrigger::Start() { HideZoneShape(*this); }

void MultiTrigger::OnTriggerEnter(Collider& other) {
  // The entries to fire are chosen first: an event list may change the list while it runs.
  std::vector<Reaction> matched;
  std::erase_if(reactionList, [&](Reaction& r) {
    if (r.collider.get() != &other) return false;
    matched.push_back(std::move(r));
    return true;
  });
  for (const Reaction& r : matched) r.OnCollide.Invoke();
}

WISP_COMPONENT(MultiTrigger, Component) { t.Field("reactionList", &MultiTrigger::reactionList); }

}  // namespace wisp
