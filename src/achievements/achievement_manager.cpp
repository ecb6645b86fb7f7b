#include "achievements/achievement_manager.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/scene/scene.h"

namespace wisp {

namespace {
Ref<AchievementManager> g_instance;
}

AchievementManager* AchievementManager::instance() {
  if (AchievementManager* a = g_instance.get()) return a;
  AchievementManager* found = SceneManager::Get().FindObjectOfType<AchievementManager>();
  if (!found) {
    Object& o = Object::Create("Achievement Manager");
    DontDestroyOnLoad(o);
    found = &o.AddComponent<AchievementManager>();
  }
  g_instance = found;
  return found;
}

void AchievementManager::Unlock(const std::string& id) {
  if (!IsUnlocked(id)) unlocked_.push_back(id);
}

bool AchievementManager::IsUnlocked(const std::string& id) const {
  return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

WISP_COMPONENT(AchievementManager, Component) {
  t.Method("Unlock", &AchievementManager::Unlock);
}

}  // namespace wisp
