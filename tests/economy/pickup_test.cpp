// Coin pickups, the coin attractor and the coin giver in a small level with a ghost.
#include "control/level_fixture.h"
#include "core/fx_manager.h"
#include "economy/coin_attractor.h"
#include "economy/coin_giver.h"
#include "economy/currency_manager.h"
#include "economy/pickable_coin.h"
#include "economy/pickable_little_coin.h"
#include "platform/fx/haptics.h"
#include "platform/reflect/instantiate.h"

namespace wisp::testing {
namespace {

class PickupTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    effect = std::make_unique<Prefab>("Economy/Sparkle", "Sparkle.json", Json::parse(R"({"name": "Sparkle"})"));
    FXManager& fx = Object::Create("FX").AddComponent<FXManager>();
    // Both pick effects share one template, so Sparkles counts either kind.
    fx.coinPickVFX = TemplateRef{"Economy/Sparkle", effect.get()};
    fx.littleCoinPickVFX = TemplateRef{"Economy/Sparkle", effect.get()};
    // This manager has no label and no icon template; coins must be credited without them.
    coins = &Object::Create("Coins HUD").AddComponent<CurrencyManager>();
    // The player captures the fixture, so TearDown removes it.
    Haptics::SetPlayer([this](HapticType t) { pulses.push_back(t); });
    // The ghost walks on a kinematic body with a sphere collider, away from everything.
    ghost->gameObject().AddComponent<SphereCollider>().SetRadius(0.3f);
    Kinematic(ghost->gameObject());
    ghost->transform().SetPosition(Vec3(-20, 0, 0));
  }
  void TearDown() override {
    Haptics::SetPlayer({});
    LevelTest::TearDown();
  }
  template <class Pickup>
  Object& Coin(const std::string& name, Vec3 at) {
    Object& o = Trigger(name, at, Vec3(0.5f));
    o.AddComponent<Pickup>();
    return o;
  }
  // Something that walks into a coin: the ghost itself, a tagged picker, or anything else.
  Object& Walker(const std::string& kind) {
    // SetUp has already made the ghost kinematic. The other walkers start far from the origin,
    // where the coins are placed, and differ from each other only in name and tag.
    if (kind == "ghost") return ghost->gameObject();
    Object& o = Ball(kind, Vec3(20, 0, 0), 0.3f);
    Kinematic(o);
    if (kind == "picker") o.SetTag("CoinPicker");
    return o;
  }
  int Sparkles() const {
    int n = 0;
    // Each test adds 0 or 1, and a null entry stops before it is dereferenced.
    for (Object* o : SceneManager::Get().allObjects()) n += o && !o->destroyRequested() && o->name() == "Sparkle";
    return n;
  }

  std::unique_ptr<Prefab> effect;
  CurrencyManager* coins = nullptr;
  std::vector<HapticType> pulses;
};

TEST_F(PickupTest, OnlyTheGhostOrACoinPickerCollectsAndEachCoinPaysItsValueOnce) {
  struct Case {
    const char* walker;
    bool big;
    int paid;
  };
  // The picker and the stranger have the same body, so the tag alone decides between them. The
  // balance runs 5, 6, 11, 12, 12, 12.
  const Case cases[] = {
      {"ghost", true, 5},   {"ghost", false, 1},   {"picker", true, 5},
      {"picker", false, 1}, {"stranger", true, 0}, {"stranger", false, 0},
  };
  StartLevel();
  int balance = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.walker) + (c.big ? " big" : " little"));
    pulses.clear();
    // Effects from earlier cases may still be in the scene, so only the increase is checked.
    const int sparkles = Sparkles();
    Object& coin = c.big ? Coin<PickableCoin>("Coin", Vec3(0, 0, 0)) : Coin<PickableLittleCoin>("Coin", Vec3(0, 0, 0));
    Object& w = Walker(c.walker);
    const Vec3 home = w.transform().position();
    // A step with the two apart makes the move that follows a fresh entry into the trigger.
    Steps(1);
    w.transform().SetPosition(Vec3(0, 0, 0));
    Steps(2);
    const bool collected = c.paid > 0;
    // A collected coin is switched off, not destroyed, so the reference stays usable until the
    // Destroy below.
    EXPECT_EQ(coin.activeSelf(), !collected);
    EXPECT_EQ(Sparkles(), sparkles + (collected ? 1 : 0));
    // Only the big coin gives a haptic pulse.
    EXPECT_EQ(pulses.size(), c.big && collected ? 1u : 0u);
    if (!pulses.empty()) {
      EXPECT_EQ(pulses[0], HapticType::MediumImpact);
    }
    Steps(45);  // past the 0.8 s credit
    balance += c.paid;
    EXPECT_EQ(CurrencyManager::currentMoney(), balance);
    // Walking out and back in pays nothing more.
    w.transform().SetPosition(home);
    Steps(2);
    w.transform().SetPosition(Vec3(0, 0, 0));
    // The wait is as long as the first one, so a second payment would have time to show up.
    Steps(45);
    EXPECT_EQ(CurrencyManager::currentMoney(), balance);
    w.transform().SetPosition(home);
    Destroy(coin);
    // The ghost serves several cases and must survive; the other walkers are made anew each time.
    if (&w != &ghost->gameObject()) Destroy(w);
    Steps(2);
  }
}

// The direction from a ghost at the origin to a coin at (1, 2, 0), about (0.447, 0.894, 0).
Vec3 away0() { return glm::normalize(Vec3(1, 2, 0)); }

TEST_F(PickupTest, ALittleCoinAboveTheGhostDriftsAwayFromItInItsOwnAxes) {
  ghost->transform().SetPosition(Vec3(0, 0, 0));
  StartLevel();
  Object& high = Object::Create("High Coin");
  high.transform().SetPosition(Vec3(1, 2, 0));
  high.AddComponent<PickableLittleCoin>();
  Object& turned = Object::Create("Turned Coin");
  turned.transform().SetPosition(Vec3(1, 2, 0));
  turned.transform().SetRotation(EulerToQuat(Vec3(0, 90, 0)));
  turned.AddComponent<PickableLittleCoin>();
  Object& low = Object::Create("Low Coin");
  // Only 0.15 above the ghost, this coin is too low to drift, although it is as far to the side as
  // the others.
  low.transform().SetPosition(Vec3(1, 0.15f, 0));
  low.AddComponent<PickableLittleCoin>();
  Step(1);  // starts them
  // Positions are taken after the starting frame, so the next step measures exactly one frame of
  // drift.
  const Vec3 h0 = high.transform().position(), t0 = turned.transform().position();
  Step(1);
  // Turned a quarter to the right, its own x is the world's −z: (a, b, 0) goes to (0, b, −a).
  const Vec3 moved = turned.transform().position() - t0;
  // One frame at 2 units per second is 1/30 of a unit: about 0.030 up and 0.015 towards negative
  // z.
  const Vec3 expected = Vec3(0, away0().y, -away0().x) * (2.0f / 60.0f);
  EXPECT_NEAR(glm::length(moved - expected), 0, 1e-3f);
  // With the frame above this makes 30 frames, half a second.
  Step(29);
  const Vec3 away = glm::normalize(Vec3(1, 2, 0));
  // Half a second at 2 units per second: one unit (the direction is re-aimed every frame).
  EXPECT_NEAR(glm::length(high.transform().position() - h0), 1, 0.02f);
  EXPECT_GT(glm::dot(high.transform().position() - h0, away), 0.99f);
  EXPECT_EQ(low.transform().position(), Vec3(1, 0.15f, 0));
}

// The coin follows the game manager's current character, whichever ghost that is now.
TEST_F(PickupTest, ALittleCoinDriftsAwayFromWhicheverGhostIsCurrentNow) {
  ghost->transform().SetPosition(Vec3(0, 0, 0));
  Object& other = Object::Create("Other Ghost");
  // The coin at x = 1 hangs between the ghosts at 0 and 2, so the sign of its x drift tells which
  // one it is avoiding.
  other.transform().SetPosition(Vec3(2, 0, 0));
  GhostCharacter& second = other.AddComponent<GhostCharacter>();
  StartLevel();
  Object& coin = Object::Create("Coin");
  coin.transform().SetPosition(Vec3(1, 2, 0));
  coin.AddComponent<PickableLittleCoin>();
  Step(1);  // starts it
  struct Turn {
    const char* current;
    float driftX;  // the sign of its x drift in the next frame; 0 for none
  };
  // Going back to the first ghost after none shows that the drift resumes. The destroyed case has
  // to be last, as it removes the second ghost for good.
  const Turn turns[] = {{"first", 1}, {"second", -1}, {"none", 0}, {"first", 1}, {"destroyed", 0}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.current);
    const std::string who = t.current;
    if (who == "first") game->currentMainCharacter = ghost;
    if (who == "second") game->currentMainCharacter = &second;
    if (who == "none") game->currentMainCharacter = nullptr;
    if (who == "destroyed") {
      // The manager's reference is left set while its object goes, so the coin has to notice that
      // the character no longer exists.
      game->currentMainCharacter = &second;
      Destroy(other);
      Step(1);  // gone at the end of this frame
    }
    const Vec3 before = coin.transform().position();
    Step(1);
    const float dx = coin.transform().position().x - before.x;
    // A full frame's drift is 0.033 units long, and its x part at the starting point is about
    // 0.015, above the 0.01 asked for.
    if (t.driftX == 0) EXPECT_EQ(dx, 0);
    else EXPECT_GT(dx * t.driftX, 0.01f);
  }
}

TEST_F(PickupTest, TheAttractorPullsCoinsOntoTheGhostAndIgnoresOtherThings) {
  // The ghost stands away from the magnet, so the coin can only reach it by being pulled.
  ghost->transform().SetPosition(Vec3(5, 0, 5));
  StartLevel();
  Object& magnet = Trigger("Magnet", Vec3(0, 0, 0), Vec3(3));
  magnet.AddComponent<CoinAttractor>();
  Object& coin = Ball("Loose Coin", Vec3(10, 0, 0), 0.2f);
  coin.SetTag("Coin");
  Kinematic(coin);
  Object& pebble = Ball("Pebble", Vec3(-10, 0, 0), 0.2f);
  Kinematic(pebble);
  // Both balls spend a step outside the magnet, so that moving them in counts as entering.
  Steps(1);
  coin.transform().SetPosition(Vec3(0.5f, 0, 0));
  pebble.transform().SetPosition(Vec3(-0.5f, 0, 0));
  Steps(2);
  // The coin becomes the ghost's child, so bringing its local position to zero lands it on the
  // ghost wherever that stands.
  EXPECT_EQ(coin.transform().parent(), &ghost->transform());
  EXPECT_EQ(pebble.transform().parent(), nullptr);
  // 32 frames are 0.533 s, a little over the half second of the pull.
  Step(32);  // 0.5 s of frames
  EXPECT_NEAR(glm::length(coin.transform().localPosition()), 0, 1e-4f);
  EXPECT_EQ(pebble.transform().position(), Vec3(-0.5f, 0, 0));
}

TEST_F(PickupTest, AGiverFliesItsCoinsInAndCreditsThem) {
  StartLevel();
  CoinGiver& giver = Object::Create("Chest").AddComponent<CoinGiver>();
  Steps(1);
  giver.AddCoins(12);
  // 50 frames are 0.83 s, just past the 0.8 s credit.
  Step(50);
  EXPECT_EQ(CurrencyManager::currentMoney(), 12);
}

}  // namespace
}  // namespace wisp::testing
