/*
 * Holds the ghost at this object's placement until the session's start event, then reveals it.
 * Start either parks the ghost or, in a level already under way, leaves it alone; SpawnPlayer does
 * the reveal and can also be called by level events.
 */
#include "ghost/player_spawner.h"

#include "core/level_session.h"
#include "ghost/ghost_character.h"
#include "platform/fx/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void PlayerSpawner::Start() {
  if (ShapeRenderer* marker = GetComponent<ShapeRenderer>()) marker->SetEnabled(false);
  LevelSession::OnStartLevel().AddListener([this] { SpawnPlayer(); }, this);
  // Parking after the start would hide a ghost that is already in play.
  if (!LevelSession::Started()) ParkPlayer();
}

void PlayerSpawner::ParkPlayer() {
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  if (!ghost) return;
  ghost->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  ghost->gameObject().SetActive(false);
}

void PlayerSpawner::SpawnPlayer() {
  for (ParticleSystem* fx : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fx->Play();
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  if (!ghost) return;
  Transform& body = ghost->transform();
  body.SetPositionAndRotation(transform().position(), transform().rotation());
  ghost->gameObject().SetActive(true);
  // The full size must be read before the scale is zeroed, since it is the value the tween grows
  // back to.
  const Vec3 size = body.localScale();
  body.SetLocalScale(Vec3(0));
  DOScale(body, size, kPopDuration).SetEase(Ease::OutQuad);
}

WISP_COMPONENT(PlayerSpawner, Component) { t.Method("SpawnPlayer", &PlayerSpawner::SpawnPlayer); }

}  // namespace wisp
