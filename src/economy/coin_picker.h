// Who may collect a coin pickup: the ghost (a GhostCharacter on the collider's object or an
// ancestor) or a collider tagged "CoinPicker".
#pragma once

namespace wisp {

class Collider;

inline constexpr const char* kCoinPickerTag = "CoinPicker";
inline constexpr const char* kCoinTag = "Coin";

bool IsCoinPicker(const Collider& other);

}  // namespace wisp
