// The shared particle effects and the little-coin burst. One template per Effect kind; copies are
// made unparented at a world point with the template's own rotation and live as long as the
// template's own stop action says. Reached through FXManager::get().
#pragma once

#include "core/singleton.h"
#include "core/effect.h"
#include "platform/math/types.h"
#include "platform/reflect/codec.h"

namespace wisp {

class FXManager : public Singleton<FXManager> {
 public:
  TemplateRef coinPickVFX;        // Effect::CoinPick
  TemplateRef littleCoinPickVFX;  // Effect::LittleCoinPick
  TemplateRef respawnVFX;         // Effect::PlayerRespawn
  TemplateRef smokePuffDust;      // Effect::SmokePuffDust
  TemplateRef littleCoinPrefab;   // a physical little coin: a rigid body with a PickableLittleCoin

  void Awake() override;

  // A copy of that kind's template at `position`; null for a value outside the four kinds or a
  // kind without a template.
  Object* MakeEffect(Effect effect, Vec3 position);
  // Bursts 2 to 4 little coins out of `position`, spread evenly round a pivot named "Rotator".
  void SpawnCoinsAround(Vec3 position);
};

}  // namespace wisp
