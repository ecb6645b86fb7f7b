// An on-screen countdown for timed levels. It starts counting when the component starts: the
// HUD's countdown label shows `baseText` above the seconds left (10, 9, ... 1 with the defaults,
// one number a second, never 0); when the time is up the label hides, OnCountdownFinish fires,
// then OnCountdownFinishWithNoGoals too unless a goal event called SetGoalsAchieved in time.
#pragma once

#include <string>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class Text;

class CountdownTimer : public Component {
 public:
  std::string baseText = "TIME STOP";  // the first line of the label
  int time = 10;                       // whole seconds
  Ref<Text> label;                     // the HUD's countdown label, taken at start
  EventList OnCountdownFinish;
  EventList OnCountdownFinishWithNoGoals;
  bool goalAchieved = false;  // never cleared

  void Start() override;
  void SetGoalsAchieved() { goalAchieved = true; }

 private:
  Sequence CountDown();
  void ShowSeconds(int seconds);
};

}  // namespace wisp
