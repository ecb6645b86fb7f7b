/*
 * Launches the coins one by one, using the spawner's own heading as the direction of the next
 * throw.
 */
#include "economy/coin_spawner.h"

#include "platform/physics/rigidbody.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void CoinSpawner::SpawnCoinsAround() {
  if (spawned) return;
  // Set before the checks, so a call without coins or prefab also uses up the single throw.
  spawned = true;
  if (nCoins <= 0 || !coinPrefab.prefab) return;
  const int step = 360 / nCoins;  // whole degrees: 7 coins turn 51° apart
  Transform& self = transform();
  for (int i = 0; i < nCoins; ++i) {
    if (Object* coin = Instantiate(*coinPrefab.prefab, self.position(), self.rotation()))
      if (Rigidbody* body = coin->GetComponent<Rigidbody>()) {
        // Must come before the impulse, since a kinematic body ignores forces.
        body->SetIsKinematic(false);
        body->AddForce(spreadDistance * (kUp + self.forward()), ForceMode::Impulse);
      }
    self.Rotate(Vec3(0, static_cast<float>(step), 0), /*worldSpace=*/true);
  }
}

WISP_COMPONENT(CoinSpawner, Component) {
  t.Field("nCoins", &CoinSpawner::nCoins);
  t.Field("spreadDistance", &CoinSpawner::spreadDistance);
  t.Field("coinPrefab", &CoinSpawner::coinPrefab);
  t.Method("SpawnCoinsAround", &CoinSpawner::SpawnCoinsAround);
}

}  // namespace wisp
