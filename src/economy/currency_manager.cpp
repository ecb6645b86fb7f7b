/*
 * Keeps the balance in the preferences store and mirrors it in the counter label after each credit
 * or debit. SpawnCoins starts the icon show and a separate delayed credit, which ends in
 * AddCurrency like a direct one.
 */
#include "economy/currency_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/achievement_progress.h"
#include "economy/coin_fly_in.h"
#include "platform/camera/camera.h"
#include "platform/reflect/type_registry.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wisp {

namespace {
constexpr const char* kRichAchievement = "rich";

// The balance is a signed 32-bit number: a change that would leave that range stops at its end
// instead of wrapping round.
int Saturated(int64_t value) {
  // 2147483647 plus 1 stays 2147483647. Callers must do the sum in 64 bits, or it would overflow
  // before reaching this point.
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}
}  // namespace

int CurrencyManager::currentMoney() { return Prefs::GetInt(kCoinsKey, 0); }
void CurrencyManager::SetCurrentMoney(int coins) { Prefs::SetInt(kCoinsKey, coins); }

// Replaces any instance stored before, so the manager that woke last is the one get() returns.
void CurrencyManager::Awake() { SetInstance(this); }
void CurrencyManager::Start() { UpdateUI(); }

void CurrencyManager::AddCurrency(int amount) {
  SetCurrentMoney(Saturated(int64_t{currentMoney()} + amount));
  UpdateUI();
}

void CurrencyManager::RemoveCurrency(int amount) {
  SetCurrentMoney(Saturated(int64_t{currentMoney()} - amount));
  UpdateUI();
}

void CurrencyManager::SpawnCoins(int nCoins, Vec3 position, bool isScreenPosition) {
  Vec2 screen(position);
  if (!isScreenPosition) {
    if (Camera* cam = Camera::main()) screen = Vec2(cam->WorldToScreenPoint(position));
  }
  CoinFlyIn show;
  show.icon = coinIconPrefab.prefab;
  show.layer = &transform();
  show.from = screen;
  if (Text* label = currentCoinsText.get()) show.counter = label->GetComponent<RectTransform>();
  // Only the icons are capped: 40 coins show 15 icons of varied size, yet all 40 are credited.
  PlayCoinFlyIn(show, std::min(nCoins, kMaxFlyingIcons), nCoins > 4);
  // Does not depend on the icons, so the coins arrive even when no icon prefab is set.
  StartSequence(DelayedAddCoins(kCreditDelay, nCoins));
}

Sequence CurrencyManager::DelayedAddCoins(float delay, int coins) {
  co_await Wait(delay);
  // The balance is read after the wait, so overlapping deliveries add up instead of overwriting
  // one another.
  AddCurrency(coins);
  // Coins added directly through AddCurrency do not count towards this achievement.
  achievement_progress::Add(kRichAchievement, coins);
}

void CurrencyManager::UpdateUI() {
  if (Text* label = currentCoinsText.get()) label->SetText(std::to_string(currentMoney()));
}

void CurrencyManager::ShowCoinsUI(bool show) {
  Text* label = currentCoinsText.get();
  if (!label) return;
  Transform* panel = label->transform().parent();
  (panel ? panel->gameObject() : label->gameObject()).SetActive(show);
}

WISP_COMPONENT_NAMED(CurrencyManager, "CurrencyManager", "Component") {
  t.Field("currentCoinsText", &CurrencyManager::currentCoinsText);
  t.Field("coinIconPrefab", &CurrencyManager::coinIconPrefab);
  t.Method("AddCurrency", &CurrencyManager::AddCurrency);
  t.Method("RemoveCurrency", &CurrencyManager::RemoveCurrency);
  t.Method("UpdateUI", &CurrencyManager::UpdateUI);
  t.Method("ShowCoinsUI", &CurrencyManager::ShowCoinsUI);
}

}  // namespace wisp
