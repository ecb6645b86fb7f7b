// Fires an event list after a delay, once or in a loop; runs start when the component starts,
// when the level starts, or when an event list calls InitCooldown.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class DelayedEvent : public Component {
 public:
  EventList Event;
  bool autoPlay = false;
  float delay = 0;  // seconds before each firing
  bool looped = false;
  bool interrupted = false;  // set by InterrumptLoop; never cleared
  float timeBetweenLoops = 0;  // extra seconds between firings of a looped run
  bool startOnLevelInit = false;

  void Start() override;
  void OnDestroy() override;
  void InitCooldown();
  void InterrumptLoop();

 private:
  Sequence Run();
};

}  // namespace wisp
