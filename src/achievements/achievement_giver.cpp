/*
 * Passes achievement events from a level on to the achievement store, looked up afresh on every
 * call; without a store the event is dropped. The methods are registered by name so that they can
 * be called through reflection.
 */
#include "achievements/achievement_giver.h"

#include "achievements/achievement_manager.h"
#include "core/level_session.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void AchievementGiver::IncrementAchievement(const std::string& str) {
  if (AchievementManager* store = AchievementManager::instance()) store->AddAchievementProgress(str, 1);
}

void AchievementGiver::IncrementOnceThisLevel(const std::string& str) {
  const int level = LevelSession::CurrentLevelIndex();
  if (lastAddedLevel == level) return;
  IncrementAchievement(str);
  // Recorded whatever became of the key, so an event the store ignores also uses up this level's
  // turn.
  lastAddedLevel = level;
}

void AchievementGiver::GiveAchievement(const std::string& key) {
  if (AchievementManager* store = AchievementManager::instance()) store->Unlock(key);
}

WISP_COMPONENT(AchievementGiver, Component) {
  t.Method("IncrementAchievement", &AchievementGiver::IncrementAchievement);
  t.Method("IncrementOnceThisLevel", &AchievementGiver::IncrementOnceThisLevel);
  t.Method("GiveAchievement", &AchievementGiver::GiveAchievement);
}

}  // namespace wisp
