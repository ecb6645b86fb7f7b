// Two condition gates for level scripts: a stored flag that lets an event list through when it is
// true (or when it is false), and a condition that a trigger attempt needs.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ConditionalEvent : public Component {
 public:
  bool isTrue = false;
  EventList onActivate;

  void SetCondition(bool value) { isTrue = value; }
  void ExecuteIfTrue();
  void ExecuteIfFalse();
};

class TriggerCondition : public Component {
 public:
  bool conditionOK = false;
  EventList onTrigger;

  void SetConditionDone() { conditionOK = true; }
  void SetConditionUndone() { conditionOK = false; }
  void SetCondition(bool done) { conditionOK = done; }
  void TryActivateTrigger();
};

}  // namespace wisp
