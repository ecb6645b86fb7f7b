/*
 * Passes a world position, which CurrencyManager projects to the screen; the coins are credited
 * after its delay.
 */
#include "economy/coin_giver.h"

#include "economy/currency_manager.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void CoinGiver::AddCoins(int nCoins) { CurrencyManager::get()->SpawnCoins(nCoins, transform().position(), false); }

WISP_COMPONENT(CoinGiver, Component) { t.Method("AddCoins", &CoinGiver::AddCoins); }

}  // namespace wisp
