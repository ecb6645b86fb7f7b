/*
 * Copies effect and coin templates into the scene on request. MakeEffect picks a template by kind
 * and places one copy; SpawnCoinsAround turns a temporary pivot step by step and has Throw launch
 * a coin along each heading. Awake publishes the instance through which callers reach both.
 */
#include "core/fx_manager.h"

#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
constexpr int kMinBurst = 2, kMaxBurst = 4;
constexpr float kBurstImpulse = 2;  // N·s per unit of (up + forward)

// A coin copy made non-kinematic and thrown up and out along `pivot`'s forward direction.
void Throw(const Prefab& coin, const Transform& pivot, float impulse) {
  Object* copy = Instantiate(coin, pivot.position(), pivot.rotation());
  if (!copy) return;
  if (Rigidbody* body = copy->GetComponent<Rigidbody>()) {
    // A kinematic body ignores forces, so this must come before the impulse.
    body->SetIsKinematic(false);
    body->AddForce(impulse * (kUp + pivot.forward()), ForceMode::Impulse);
  }
}
}  // namespace

void FXManager::Awake() { SetInstance(this); }

Object* FXManager::MakeEffect(Effect effect, Vec3 position) {
  const TemplateRef* kind = nullptr;
  switch (effect) {
    case Effect::CoinPick: kind = &coinPickVFX; break;
    case Effect::LittleCoinPick: kind = &littleCoinPickVFX; break;
    case Effect::PlayerRespawn: kind = &respawnVFX; break;
    case Effect::SmokePuffDust: kind = &smokePuffDust; break;
  }
  if (!kind || !kind->prefab) return nullptr;
  Object* copy = Instantiate(*kind->prefab);
  if (copy) copy->transform().SetPosition(position);
  return copy;
}

void FXManager::SpawnCoinsAround(Vec3 position) {
  // The upper bound is exclusive for integers, hence the + 1: the count is 2, 3 or 4.
  const int count = Random::Range(kMinBurst, kMaxBurst + 1);
  Object& pivot = Object::Create("Rotator");
  pivot.transform().SetPosition(position);
  // These counts divide 360 exactly: 2 gives 180 degrees, 3 gives 120 and 4 gives 90.
  const int step = 360 / count;
  if (littleCoinPrefab.prefab)
    for (int i = 0; i < count; ++i) {
      Throw(*littleCoinPrefab.prefab, pivot.transform(), kBurstImpulse);
      pivot.transform().Rotate(Vec3(0, static_cast<float>(step), 0), /*worldSpace=*/true);
    }
  // The coins are not children of the pivot, so they outlive it.
  Destroy(pivot);
}

WISP_COMPONENT_NAMED(FXManager, "FXManager", "Component") {
  t.Field("coinPickVFX", &FXManager::coinPickVFX);
  t.Field("littleCoinPickVFX", &FXManager::littleCoinPickVFX);
  t.Field("respawnVFX", &FXManager::respawnVFX);
  t.Field("smokePuffDust", &FXManager::smokePuffDust);
  t.Field("littleCoinPrefab", &FXManager::littleCoinPrefab);
}

}  // namespace wisp
