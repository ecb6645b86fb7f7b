/*
 * Hands each touching coin over to the ghost, or leaves it untouched when there is no current
 * ghost.
 */
#include "economy/coin_attractor.h"

#include "core/level_session.h"
#include "economy/coin_picker.h"
#include "ghost/ghost_character.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void CoinAttractor::OnTriggerEnter(Collider& other) {
  Object& coin = other.gameObject();
  if (!coin.CompareTag(kCoinTag)) return;
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  if (!ghost) return;
  // Keeping the world position lets the slide begin where the coin lies; the local target then
  // follows a moving ghost.
  coin.transform().SetParent(&ghost->transform(), /*worldPositionStays=*/true);
  DOLocalMove(coin.transform(), Vec3(0), kPullDuration).SetEase(Ease::Linear);
}

WISP_COMPONENT(CoinAttractor, Component) {}

}  // namespace wisp
