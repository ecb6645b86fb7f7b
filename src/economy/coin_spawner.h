// A prop that scatters a ring of physical coins once: each coin is thrown up and out along the
// spawner's forward direction, and the spawner turns by 360 / nCoins whole degrees between coins
// (it stays turned afterwards).
#pragma once

#include "platform/reflect/codec.h"
#include "platform/scene/component.h"

namespace wisp {

class CoinSpawner : public Component {
 public:
  int nCoins = 5;
  float spreadDistance = 2;  // size of each launch impulse (N·s per unit of up + forward)
  TemplateRef coinPrefab;    // a coin with a rigid body
  bool spawned = false;      // the ring has been thrown; never cleared

  void SpawnCoinsAround();
};

}  // namespace wisp
