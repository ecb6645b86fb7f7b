/*
 * Adds one step of progress to an achievement when a collider belonging to the ghost enters the
 * zone. The flag is set on the first such entry, so a second collider of the same ghost adds
 * nothing.
 */
#include "achievements/achievement_trigger.h"

#include "achievements/achievement_manager.h"
#include "ghost/ghost_character.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
bool CarriesTheGhost(const Collider& c) {
  // Looks above the collider first, then above its attached body, which may sit on a different
  // object.
  if (c.gameObject().GetComponentInParent<GhostCharacter>()) return true;
  const Rigidbody* body = c.attachedRigidbody();
  return body && body->gameObject().GetComponentInParent<GhostCharacter>();
}
}  // namespace

void AchievementTrigger::OnTriggerEnter(Collider& other) {
  if (alreadyActivated || !CarriesTheGhost(other)) return;
  alreadyActivated = true;
  if (AchievementManager* store = AchievementManager::instance()) store->AddAchievementProgress(achievementKey, 1);
}

WISP_COMPONENT(AchievementTrigger, Component) {
  t.Field("achievementKey", &AchievementTrigger::achievementKey);
  t.Field("alreadyActivated", &AchievementTrigger::alreadyActivated);
}

}  // namespace wisp
