// Test fixture for level scripting: a bare world with a level root, a game manager that uses it
// (no template is loaded), a HUD with its countdown label, an effect manager whose little coins
// are plain marked objects, and a probe whose entry points event lists can call. Small levels are
// built from JSON written in the test, as an author would.
#pragma once

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/hud_manager.h"
#include "core/level_view.h"
#include "core/fx_manager.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"
#include "support/headless.h"

namespace wisp::testing {

// Records every call it receives, with the game time.
struct EventProbe : Component {
  struct Call {
    std::string what;
    double at;
  };
  std::vector<Call> calls;

  void Mark() { Record("Mark"); }
  void Note(std::string what) { Record(std::move(what)); }
  void Record(std::string what) { calls.push_back({std::move(what), Time::time()}); }
  int Count(std::string_view what) const;
  std::vector<std::string> Names() const;
  std::vector<double> TimesOf(std::string_view what) const;
};

// Marks the little coins a burst throws out.
struct BurstCoin : Component {};

class LevelFixture : public HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds a level object from JSON (comments allowed) under the level root; its references are
  // its own ids, so a probe it calls is written into it too. Fails the test on content errors.
  Object& Build(const std::string& json);
  // Adds an authored call to `list`: `method` of `target` (its object when `target` is null).
  static void Wire(EventListBase& list, Object& targetObject, Component* target, const char* method,
                   Value arg = {});
  void WireProbe(EventListBase& list, const std::string& note = "");
  void StartLevel() { gm->OnStartLevel.Invoke(); }
  std::vector<BurstCoin*> Coins() const { return SceneManager::Get().FindObjectsOfType<BurstCoin>(); }

  LevelView* level = nullptr;
  GameManager* gm = nullptr;
  HUDManager* hud = nullptr;
  Text* countdown = nullptr;
  EventProbe* probe = nullptr;
  FXManager* fx = nullptr;
  Prefab coin{"test/Coin", "coin.json", Json{{"name", "Coin"}, {"components", Json::array({Json{{"type", "BurstCoin"}}})}}};
};

}  // namespace wisp::testing
