// The achievement store, kept for the whole process and reached through instance(). The level
// loop unlocks "loopOne" and "secretOne" through it; definitions, progress, cards and rewards
// join it with the achievements screen.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace wisp {

class AchievementManager : public Component {
 public:
  // The kept instance, created on first use and marked to survive scene loads.
  static AchievementManager* instance();

  void Unlock(const std::string& id);
  bool IsUnlocked(const std::string& id) const;
  // Achievements reached whose reward the player has not claimed yet.
  bool AreAchievementsToClaim() const { return false; }

 private:
  std::vector<std::string> unlocked_;
};

}  // namespace wisp
