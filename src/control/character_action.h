// A small reusable action of a character or prop. Asked by a level event (DoAction) or at start
// (autoStart), it waits `delay` seconds, fires OnActionStart and performs itself; the base kind
// only fires its animation (a trigger and/or a bool on the acted-upon object's animator) and never
// completes. Kinds that do work fire OnActionCompleted when it is done, so levels chain actions by
// wiring one completion to the next DoAction. Every call starts its own countdown.
#pragma once

#include <string>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class CharacterAction : public Component {
 public:
  bool autoStart = false;       // count down from the start step on
  float delay = 0;              // seconds between the request and the action
  Ref<Object> affectedTransform;  // the object acted upon; none: this object
  std::string animationTrigger;   // fired on the acted-upon object's animator; empty: none
  std::string animationBool;      // set true there; empty: none
  EventList OnActionStart;
  EventList OnActionCompleted;

  void Start() override;
  void DoAction();
  virtual void PerformAction();

 protected:
  Object& actedUpon() const;

 private:
  Sequence Countdown();
};

}  // namespace wisp
