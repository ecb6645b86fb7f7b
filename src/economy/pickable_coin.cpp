#include "economy/pickable_coin.h"

#include "core/fx_manager.h"
#include "economy/coin_picker.h"
#include "economy/currency_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/haptics.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void PickableCoin::OnTriggerEnter(Collider& other) {
  if (!IsCoinPicker(other)) return;
  const Vec3 at = transform().position();
  // Played from its own temporary source, so the coin hiding does not cut it off.
  if (AudioSource* sound = GetComponent<AudioSource>(); sound && !sound->clip.empty())
    AudioSource::PlayClipAtPoint(sound->clip, at, sound->volume);
  FXManager::get()->MakeEffect(Effect::CoinPick, at);
  gameObject().SetActive(false);
  CurrencyManager::get()->SpawnCoins(kValue, at, false);
  Haptics::Pulse(HapticType::MediumImpact);
}

WISP_COMPONENT(PickableCoin, Component) {}

}  // namespace wisp
