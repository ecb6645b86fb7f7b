/*
 * Switches its object on when the catalogue does not report rewardID as unlocked; it never
 * switches it off, so the object must start inactive to stay hidden.
 */
#include "collection/skin_locked_condition.h"

#include "core/game_data_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void SkinLockedCondition::ActivateIfNotUnlocked() {
  if (!GameDataManager::get()->IsUnlocked(rewardID)) gameObject().SetActive(true);
}

WISP_COMPONENT(SkinLockedCondition, Component) {
  t.Field("rewardID", &SkinLockedCondition::rewardID);
  t.Method("ActivateIfNotUnlocked", &SkinLockedCondition::ActivateIfNotUnlocked);
}

}  // namespace wisp
