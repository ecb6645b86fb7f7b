// What core asks of the achievement store, which lives above it: the level loop unlocks
// "loopOne" and "secretOne", the main menu opens the list window and shows its reward mark. The
// store registers itself through SubsystemHook<AchievementHooks> while it lives; without it the
// calls are skipped.
#pragma once

#include <string>

namespace wisp {

struct AchievementHooks {
  virtual void Unlock(const std::string& key) = 0;
  // Some achievement is achieved and its reward not claimed yet.
  virtual bool AreAchievementsToClaim() const = 0;
  // Opens the list window of every achievement.
  virtual void OpenAchievementsWindow() = 0;

 protected:
  ~AchievementHooks() = default;
};

}  // namespace wisp
