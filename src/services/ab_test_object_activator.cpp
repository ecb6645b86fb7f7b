/*
 * Activates its own object when the player is in the test group and the reward is still locked.
 */
#include "services/ab_test_object_activator.h"

#include "core/game_data_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "core/services_kit.h"

namespace wisp {

// Only ever shows the object: a failed test leaves its state as it was and does not hide it. With
// no services kit the object is not activated.
void ABTestObjectActivator::ActivateIfTestMatches() {
  ServicesKit* kit = ServicesKit::instance();
  if (!kit || !kit->IsInAbTestGroup(testIDCondition)) return;
  if (GameDataManager::get()->IsUnlocked(rewardID)) return;
  gameObject().SetActive(true);
}

WISP_COMPONENT(ABTestObjectActivator, Component) {
  t.Field("testIDCondition", &ABTestObjectActivator::testIDCondition);
  t.Field("rewardID", &ABTestObjectActivator::rewardID);
  t.Method("ActivateIfTestMatches", &ABTestObjectActivator::ActivateIfTestMatches);
}

}  // namespace wisp
