/*
 * Fires an event list when the current ghost enters the zone, and hides the zone's shape at start.
 */
#include "scripting/player_trigger.h"

#include "core/level_session.h"
#include "ghost/ghost_character.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "scripting/zone_shape.h"

namespace wisp {

void PlayerTrigger::Start() { HideZoneShape(*this); }

void PlayerTrigger::OnTriggerEnter(Collider& other) {
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  // Compares collider addresses, so another collider touching the zone does not count, even one
  // that belongs to the ghost.
  if (ghost && ghost->GetCollider() == &other) OnTrigger.Invoke();
}

WISP_COMPONENT(PlayerTrigger, Component) { t.Field("OnTrigger", &PlayerTrigger::OnTrigger); }

}  // namespace wisp
