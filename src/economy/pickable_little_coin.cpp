/*
 * Update runs the drift each frame, and OnTriggerEnter ends it by hiding the coin and passing its
 * value and position to the currency manager.
 */
#include "economy/pickable_little_coin.h"

#include "core/fx_manager.h"
#include "core/level_session.h"
#include "economy/coin_picker.h"
#include "economy/currency_manager.h"
#include "ghost/ghost_character.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"

namespace wisp {

void PickableLittleCoin::Update() {
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  if (!ghost) return;
  const Vec3 from = ghost->transform().position();
  const Vec3 at = transform().position();
  if (at.y - from.y <= kDriftAboveHeight) return;
  // The height test above guarantees that the two points differ by more than 0.15 in y, so the
  // vector normalized here cannot have zero length.
  const Vec3 away = glm::normalize(at - from);
  transform().Translate(away * (kDriftSpeed * Time::deltaTime()), /*worldSpace=*/false);
}

void PickableLittleCoin::OnTriggerEnter(Collider& other) {
  if (!IsCoinPicker(other)) return;
  const Vec3 at = transform().position();
  FXManager::get()->MakeEffect(Effect::LittleCoinPick, at);
  gameObject().SetActive(false);
  CurrencyManager::get()->SpawnCoins(kValue, at, false);
}

WISP_COMPONENT(PickableLittleCoin, Component) {}

}  // namespace wisp
