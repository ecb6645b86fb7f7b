// The coin balance and the coin counter on the HUD. The balance lives only in the preferences
// store under "CurrentCoins" (default 0): every read asks the store and every change writes it at
// once, so it survives restarts and there is no copy to go stale. Coins the player should see
// arrive go through SpawnCoins: icons fly from a point of the screen into the counter and the
// coins are credited 0.8 s later. Reached through CurrencyManager::get().
#pragma once

#include "core/singleton.h"
#include "platform/math/types.h"
#include "platform/reflect/codec.h"

namespace wisp {

class Text;

class CurrencyManager : public Singleton<CurrencyManager> {
 public:
  static constexpr const char* kCoinsKey = "CurrentCoins";
  static constexpr int kMaxFlyingIcons = 15;
  static constexpr float kCreditDelay = 0.8f;  // seconds of game time from fly-in to credit

  Ref<Text> currentCoinsText;  // the counter label; empty: nothing is displayed
  TemplateRef coinIconPrefab;  // one flying coin icon, a UI element with a RectTransform

  // The stored balance (may be negative: buyers check affordability themselves).
  static int currentMoney();
  static void SetCurrentMoney(int coins);

  void Awake() override;
  void Start() override;

  // Balance + amount, then the counter. Immediate, no animation.
  void AddCurrency(int amount);
  // Balance − amount, then the counter. No affordability test.
  void RemoveCurrency(int amount);
  // Flies min(nCoins, 15) icons from `position` (screen pixels when isScreenPosition, else a world
  // point seen through the main camera) into the counter, and credits nCoins after 0.8 s.
  void SpawnCoins(int nCoins, Vec3 position, bool isScreenPosition);
  // Writes the balance into the counter label as a plain decimal integer.
  void UpdateUI();
  // Shows or hides the counter panel (the object that holds the counter label).
  void ShowCoinsUI(bool show);

 private:
  Sequence DelayedAddCoins(float delay, int coins);
};

}  // namespace wisp
