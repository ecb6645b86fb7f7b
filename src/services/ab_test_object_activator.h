// An object shown only to players in one A/B-test group of the services kit, and only while the
// catalogue item it advertises is still locked. Its object starts hidden; an event list of the
// level or menu asks.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class ABTestObjectActivator : public Component {
 public:
  std::string testIDCondition;  // the group's name
  std::string rewardID;         // a catalogue itemID

  void ActivateIfTestMatches();
};

}  // namespace wisp
