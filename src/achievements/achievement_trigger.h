// A trigger zone of a level that adds 1 to an achievement the first time the ghost enters it.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class AchievementTrigger : public Component {
 public:
  std::string achievementKey;
  bool alreadyActivated = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wisp
