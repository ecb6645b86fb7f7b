// Shared set-up of the people tests: the level fixture plus an effect manager whose little coins
// are plain marked objects, and people built from the shipped Person template.
#pragma once

#include <string>
#include <vector>

#include "economy/fx_manager.h"
#include "npc/npc_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/reflect/instantiate.h"
#include "scripting/level_fixture.h"

namespace wisp::testing {

// Marks the little coins a burst throws out.
struct BurstCoin : Component {};

class PeopleTest : public LevelFixture {
 protected:
  void SetUp() override;

  // A person from People/Person under the level root, awake and started.
  NPCBehaviour& Spawn(const Vec3& position = Vec3(0), const std::string& name = "Person");
  // The reaction triggers set on the person's animator since the last call (then cleared).
  std::vector<std::string> TakeTriggers(NPCBehaviour& person);
  std::vector<BurstCoin*> Coins() const { return SceneManager::Get().FindObjectsOfType<BurstCoin>(); }

  static const std::vector<std::string>& ReactionTriggers();

  Prefab coin{"test/Coin", "coin.json", Json{{"name", "Coin"}, {"components", Json::array({Json{{"type", "BurstCoin"}}})}}};
  FXManager* fx = nullptr;
};

}  // namespace wisp::testing
