// The shared effects, the little-coin burst and the coin ring.
#include <cmath>
#include <map>
#include <set>

#include "core/fx_manager.h"
#include "economy/coin_spawner.h"
#include "economy/pickable_little_coin.h"
#include "platform/math/rotation.h"
#include "platform/physics/physics_fixture.h"
#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"

namespace wisp::testing {
namespace {

// How far apart two angles in degrees are, the short way round.
float Gap(float a, float b) {
  // The remainder keeps the sign of a - b and lies within one turn either way, so a single
  // correction is enough. Gap(-179, 180) gives -359, then 1.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::abs(d);
}

class CoinPropsTest : public PhysicsTest {
 protected:
  const Prefab& Template(const std::string& path, const std::string& json) {
    // Each template has its own allocation, so the returned reference and the pointers made by Ref
    // stay good when the vector grows.
    prefabs.push_back(std::make_unique<Prefab>(path, path + ".json", Json::parse(json)));
    return *prefabs.back();
  }
  TemplateRef Ref(const Prefab& p) { return TemplateRef{p.path(), &p}; }
  const Prefab& Effect(const std::string& name) {
    // The quarter turn gives the template a rotation that differs from identity: its forward
    // becomes the world's right, which the effect test looks for.
    return Template("Economy/" + name, R"({"name": ")" + name + R"(", "rotation": [0, 90, 0]})");
  }
  const Prefab& LittleCoin() {
    // The body starts kinematic, so a coin found non-kinematic after a burst must have been
    // released by the throw.
    return Template("Economy/Little Coin", R"({"name": "Little Coin", "components": [
        {"type": "SphereCollider", "radius": 0.1, "isTrigger": true},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "PickableLittleCoin"}]})");
  }
  std::vector<Object*> Named(const std::string& name) const {
    std::vector<Object*> out;
    // The list can hold null entries and objects already marked for destruction. Matches keep the
    // list's order, and the ring checks rely on it: index i must be the coin thrown i-th.
    for (Object* o : SceneManager::Get().allObjects())
      if (o && !o->destroyRequested() && o->name() == name) out.push_back(o);
    return out;
  }
  // The yaw, in degrees, of a body's launch direction.
  static float Yaw(const Rigidbody& rb) {
    const Vec3 v = rb.velocity();
    // The upward part is dropped first, so only the compass direction counts. Callers compare
    // through Gap, which treats -54 and 306 as the same heading.
    return SignedAngle(kForward, Vec3(v.x, 0, v.z), kUp);
  }

  std::vector<std::unique_ptr<Prefab>> prefabs;
};

TEST_F(CoinPropsTest, EachEffectKindMakesItsOwnTemplateUnparentedAtThePoint) {
  FXManager& fx = Object::Create("FX").AddComponent<FXManager>();
  fx.coinPickVFX = Ref(Effect("Coin Pick"));
  fx.littleCoinPickVFX = Ref(Effect("Little Coin Pick"));
  fx.respawnVFX = Ref(Effect("Respawn"));
  fx.smokePuffDust = Ref(Effect("Smoke Puff"));
  const std::map<wisp::Effect, std::string> names = {{Effect::CoinPick, "Coin Pick"},
                                                     {Effect::LittleCoinPick, "Little Coin Pick"},
                                                     {Effect::PlayerRespawn, "Respawn"},
                                                     {Effect::SmokePuffDust, "Smoke Puff"}};
  for (const auto& [kind, name] : names) {
    Object* made = fx.MakeEffect(kind, Vec3(1, 2, 3));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->name(), name);
    EXPECT_EQ(made->transform().parent(), nullptr);
    EXPECT_EQ(made->transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(made->transform().forward(), kRight), 1, 1e-5f);  // the template's rotation
  }
  // A value outside the known kinds gives null, above the range as well as below it.
  EXPECT_EQ(fx.MakeEffect(static_cast<wisp::Effect>(4), Vec3(0)), nullptr);
  EXPECT_EQ(fx.MakeEffect(static_cast<wisp::Effect>(-1), Vec3(0)), nullptr);
  // A known kind whose template slot is empty also gives null.
  fx.smokePuffDust = {};
  EXPECT_EQ(fx.MakeEffect(Effect::SmokePuffDust, Vec3(0)), nullptr);
}

TEST_F(CoinPropsTest, ABurstThrowsTwoToFourLittleCoinsEvenlyRoundThePoint) {
  FXManager& fx = Object::Create("FX").AddComponent<FXManager>();
  fx.littleCoinPrefab = Ref(LittleCoin());
  std::set<int> counts;
  // Fixed seeds make the run repeatable, and forty of them are enough for every count from two to
  // four to turn up in the set checked at the end.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random::InitState(seed);
    fx.SpawnCoinsAround(Vec3(2, 1, 0));
    Steps(1);
    std::vector<Object*> coins = Named("Little Coin");
    const int n = static_cast<int>(coins.size());
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 4);
    counts.insert(n);
    for (size_t i = 0; i < coins.size(); ++i) {
      Rigidbody& rb = *coins[i]->GetComponent<Rigidbody>();
      EXPECT_FALSE(rb.isKinematic());
      EXPECT_NEAR(rb.velocity().y, 2, 1e-3f);  // 2 × up on 1 kg
      // Three coins stand at 0, 120 and 240 degrees, four at 0, 90, 180 and 270.
      EXPECT_NEAR(Gap(Yaw(rb), static_cast<float>(i * (360 / n))), 0, 0.05f);
    }
    EXPECT_TRUE(Named("Rotator").empty());  // the pivot goes after the burst
    // Coins left alive would add to the next seed's count and break the limit of four by the third
    // burst at the latest.
    for (Object* c : coins) Destroy(*c);
    Steps(1);
  }
  EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));
}

TEST_F(CoinPropsTest, ASpawnerThrowsItsRingOnceTurningWholeDegreesBetweenCoins) {
  Object& o = Object::Create("Piggy Bank");
  o.transform().SetPosition(Vec3(0, 1, 0));
  CoinSpawner& spawner = o.AddComponent<CoinSpawner>();
  spawner.nCoins = 7;
  spawner.spreadDistance = 3;
  spawner.coinPrefab = Ref(LittleCoin());
  Steps(1);
  spawner.SpawnCoinsAround();
  // The second call must add nothing: seven coins, not fourteen.
  spawner.SpawnCoinsAround();
  Steps(1);
  std::vector<Object*> coins = Named("Little Coin");
  ASSERT_EQ(coins.size(), 7u);
  EXPECT_TRUE(spawner.spawned);
  for (size_t i = 0; i < coins.size(); ++i) {
    Rigidbody& rb = *coins[i]->GetComponent<Rigidbody>();
    EXPECT_NEAR(rb.velocity().y, 3, 1e-3f);
    // The last coin is at 6 × 51 = 306 degrees, which leaves 54 rather than 51 between it and the
    // first.
    EXPECT_NEAR(Gap(Yaw(rb), static_cast<float>(i * 51)), 0, 0.05f);  // 360 / 7 = 51
  }
  // The spawner stays turned: 7 × 51 = 357 degrees.
  EXPECT_NEAR(Gap(SignedAngle(kForward, o.transform().forward(), kUp), 357), 0, 0.05f);
}

TEST_F(CoinPropsTest, ASpawnerWithNoCoinsSpawnsNothingButCountsAsSpawned) {
  // Zero and a negative count behave alike. Zero matters in its own right, as the turn between
  // coins is 360 divided by the count.
  for (int n : {0, -2}) {
    CoinSpawner& spawner = Object::Create("Empty").AddComponent<CoinSpawner>();
    spawner.nCoins = n;
    spawner.coinPrefab = Ref(LittleCoin());
    spawner.SpawnCoinsAround();
    EXPECT_TRUE(spawner.spawned);
    Steps(1);
    EXPECT_TRUE(Named("Little Coin").empty());
  }
}

}  // namespace
}  // namespace wisp::testing
