// A level component through which the level's event lists report achievement events by key.
// IncrementOnceThisLevel counts once per level index for all givers and keys together: after one
// such increment nothing more is added by it until a level with another index has counted.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class AchievementGiver : public Component {
 public:
  static inline int lastAddedLevel = -1;  // shared by every giver, not saved

  void IncrementAchievement(const std::string& str);
  void IncrementOnceThisLevel(const std::string& str);
  void GiveAchievement(const std::string& key);
};

}  // namespace wisp
