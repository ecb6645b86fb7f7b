/*
 * Checks the coin balance, its stored value and the icons that fly to the counter when coins are
 * awarded. The fixture builds a canvas with two siblings, the layer that carries the manager and
 * the panel that holds the label, so the panel can be hidden while the manager runs on. An award
 * shows icons at once but reaches the store, the label and the achievement handler together, 0.8
 * seconds later. The tests therefore step frames up to and past that moment and read the balance
 * from the preferences.
 */
#include "economy/currency_manager.h"

#include <limits>

#include "core/achievement_progress.h"
#include "platform/camera/camera.h"
#include "platform/reflect/instantiate.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/headless.h"

namespace wisp::testing {
namespace {

// Both anchors are the same point, so the position is an offset from that point of the parent:
// anchor (1, 1) with (-200, -100) lies 200 left of and 100 below the top right corner.
Object& UiChild(const std::string& name, Transform& parent, Vec2 anchor, Vec2 position) {
  Object& o = Object::Create(name);
  o.transform().SetParent(&parent, false);
  RectTransform& r = o.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = position;
  return o;
}

// A HUD with the coin counter at the top right and the manager's icon layer over the screen.
class CurrencyManagerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The template's scale of 1.5 shows that size factors multiply it instead of replacing it: 0.7
    // to 1.2 must come out as 1.05 to 1.8.
    iconPrefab = std::make_unique<Prefab>(
        "UI/Coin Icon", "Coin Icon.json",
        Json::parse(R"({"name": "Coin Icon", "scale": [1.5, 1.5, 1],
                        "components": [{"type": "RectTransform", "sizeDelta": [64, 64]},
                                       {"type": "Image", "sprite": "circle"}]})"));
    Object& canvas = Object::Create("HUD Canvas");
    hudCanvas = &canvas.AddComponent<Canvas>();
    Object& layer = UiChild("Coins HUD", canvas.transform(), {0.5f, 0.5f}, {0, 0});
    RectTransform& full = *layer.GetComponent<RectTransform>();
    // Anchors in opposite corners with no extra size stretch the layer over the whole canvas.
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    panel = &UiChild("Coins Panel", canvas.transform(), {1, 1}, {-200, -100});
    label = &UiChild("Coins Label", panel->transform(), {0.5f, 0.5f}, {0, 0}).AddComponent<Text>();
    manager = &layer.AddComponent<CurrencyManager>();
    manager->currentCoinsText = label;
    manager->coinIconPrefab = TemplateRef{"UI/Coin Icon", iconPrefab.get()};
    // The handler captures the fixture, so TearDown has to clear it before the fixture goes.
    achievement_progress::SetHandler([this](const std::string& id, int n) { progress.push_back({id, n}); });
  }
  void TearDown() override {
    achievement_progress::SetHandler({});
    HeadlessTest::TearDown();
  }
  // Flying icons are children of the manager, and SetUp gives it no others, so the child count is
  // the icon count.
  int icons() const { return manager->transform().childCount(); }
  // Frames last a sixtieth of a second. Adding a half rounds to the nearest frame, so 0.15 s is 9
  // frames even if the product falls just under 9.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  // The manager's template reference points at this prefab, so it has to live as long as icons can
  // be spawned.
  std::unique_ptr<Prefab> iconPrefab;
  Canvas* hudCanvas = nullptr;
  Object* panel = nullptr;
  Text* label = nullptr;
  CurrencyManager* manager = nullptr;
  std::vector<std::pair<std::string, int>> progress;
};

TEST_F(CurrencyManagerTest, WithNothingStoredTheCounterShowsZero) {
  Step(1);
  EXPECT_EQ(label->text, "0");
  EXPECT_EQ(CurrencyManager::currentMoney(), 0);
  // Reading the balance must not create the key.
  EXPECT_FALSE(Prefs::HasKey("CurrentCoins"));
}

TEST_F(CurrencyManagerTest, EveryChangeIsStoredAtOnceAndShown) {
  Prefs::SetInt("CurrentCoins", 12);
  Step(1);
  EXPECT_EQ(label->text, "12");
  manager->AddCurrency(7);
  EXPECT_EQ(Prefs::GetInt("CurrentCoins"), 19);
  EXPECT_EQ(label->text, "19");
  manager->RemoveCurrency(25);  // no affordability test: the buyer checks
  EXPECT_EQ(Prefs::GetInt("CurrentCoins"), -6);
  EXPECT_EQ(label->text, "-6");
  Prefs::SetInt("CurrentCoins", 40);  // read from the store, never from a copy
  EXPECT_EQ(CurrencyManager::currentMoney(), 40);
}

TEST_F(CurrencyManagerTest, TheBalanceStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
  // One below the maximum plus 5 would overflow by 4, and signed overflow is undefined, so the sum
  // has to be limited before it is stored.
  Prefs::SetInt("CurrentCoins", std::numeric_limits<int>::max() - 1);
  manager->AddCurrency(5);
  EXPECT_EQ(CurrencyManager::currentMoney(), std::numeric_limits<int>::max());
  Prefs::SetInt("CurrentCoins", std::numeric_limits<int>::min() + 1);
  manager->RemoveCurrency(5);
  EXPECT_EQ(CurrencyManager::currentMoney(), std::numeric_limits<int>::min());
}

TEST_F(CurrencyManagerTest, TheFlyInShowsAtMostFifteenIconsAndCreditsEveryCoinAfterEightTenths) {
  struct Case {
    int coins;
    int icons;
    bool variedSizes;
  };
  // Twenty coins are capped at 15 icons, and sizes vary only from five icons up. The cap limits
  // the icons, not the credit: the balance runs 20, 35, 40, 44, 47, 48, 48, 45, the last step
  // being the negative award.
  const Case cases[] = {{20, 15, true}, {15, 15, true}, {5, 5, true}, {4, 4, false}, {3, 3, false}, {1, 1, false},
                        {0, 0, false}, {-3, 0, false}};
  Step(1);
  int balance = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    progress.clear();
    // The last argument says that the position is already in screen pixels; false means a world
    // position.
    manager->SpawnCoins(c.coins, Vec3(540, 960, 0), true);
    EXPECT_EQ(icons(), c.icons);
    Seconds(0.15f);
    bool allTemplateScale = true;
    for (Transform* icon : manager->transform().children()) {
      const float s = icon->localScale().x;
      EXPECT_GE(s, 0.7f * 1.5f - 1e-4f);
      EXPECT_LE(s, 1.2f * 1.5f + 1e-4f);
      allTemplateScale = allTemplateScale && std::abs(s - 1.5f) < 1e-4f;
    }
    // With no icons the loop never runs and the flag says nothing about sizes.
    if (c.icons > 0) {
      EXPECT_EQ(allTemplateScale, !c.variedSizes);
    }
    Seconds(0.6f);  // 0.75 s in: not yet
    EXPECT_EQ(CurrencyManager::currentMoney(), balance);
    // This brings the time to 0.85 s, just past the credit.
    Seconds(0.1f);
    balance += c.coins;
    EXPECT_EQ(CurrencyManager::currentMoney(), balance);
    EXPECT_EQ(label->text, std::to_string(balance));
    // There is one report per award, even for zero or negative coins.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0], std::make_pair(std::string("rich"), c.coins));
    Seconds(0.3f);
    EXPECT_EQ(icons(), 0);  // spent icons shrink to nothing and go
  }
}

TEST_F(CurrencyManagerTest, IconsScatterFromThePointThenFlyToTheCounter) {
  Step(1);
  const Vec2 from(300, 500);
  manager->SpawnCoins(1, Vec3(from, 0), true);
  Transform& icon = manager->transform().GetChild(0);
  RectTransform& rect = *icon.gameObject().GetComponent<RectTransform>();
  EXPECT_NEAR(glm::length(rect.screenPosition() - from), 0, 1e-3f);
  Seconds(0.25f);
  const Vec2 counter = label->GetComponent<RectTransform>()->screenPosition();
  const float scattered = glm::length(rect.screenPosition() - counter);
  // The scatter is up to 150 canvas units on each axis, so at most 150√2 along the diagonal. The
  // scale factor turns that into pixels, and 1 is slack.
  EXPECT_LE(glm::length(rect.screenPosition() - from), 150 * std::sqrt(2.0f) * hudCanvas->scaleFactor() + 1);
  // At 0.65 s the icon is still in flight, but must have covered over half of the way left after
  // scattering.
  Seconds(0.4f);
  EXPECT_LT(glm::length(rect.screenPosition() - counter), scattered * 0.5f);
  EXPECT_NE(icon.localRotation(), Quat(1, 0, 0, 0));  // spinning
}

TEST_F(CurrencyManagerTest, AWorldPositionIsSeenThroughTheMainCamera) {
  Object& camObject = Object::Create("Main Camera");
  camObject.SetTag("MainCamera");
  camObject.transform().SetPosition(Vec3(0, 5, -10));
  Camera& cam = camObject.AddComponent<Camera>();
  Step(1);
  const Vec3 world(2, 1, 3);
  manager->SpawnCoins(2, world, false);
  // No frame runs between the spawn and the check, so the icons are compared before they scatter.
  const Vec2 expected(cam.WorldToScreenPoint(world));
  for (Transform* icon : manager->transform().children())
    EXPECT_NEAR(glm::length(icon->gameObject().GetComponent<RectTransform>()->screenPosition() - expected), 0, 1e-2f);
}

TEST_F(CurrencyManagerTest, HidingTheCounterKeepsCrediting) {
  Step(1);
  // What goes inactive is the label's parent panel. The manager sits on another object, so its
  // delayed credit still runs.
  manager->ShowCoinsUI(false);
  EXPECT_FALSE(panel->activeSelf());
  manager->SpawnCoins(3, Vec3(0), true);
  Seconds(1);
  EXPECT_EQ(CurrencyManager::currentMoney(), 3);
  manager->ShowCoinsUI(true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(label->text, "3");
}

TEST_F(CurrencyManagerTest, APendingCreditGoesWithItsManager) {
  Step(1);
  manager->SpawnCoins(10, Vec3(0), true);
  // Halfway to the credit, so destroying the manager has to cancel both the payment and the
  // report.
  Seconds(0.4f);
  Destroy(manager->gameObject());
  Seconds(1);
  EXPECT_EQ(CurrencyManager::currentMoney(), 0);
  EXPECT_TRUE(progress.empty());
}

TEST_F(CurrencyManagerTest, WithoutALabelTheBalanceStillChanges) {
  manager->currentCoinsText = nullptr;
  Step(1);
  manager->AddCurrency(4);
  // Hiding the counter has to cope with a missing label, since the label is how the panel would be
  // reached.
  manager->ShowCoinsUI(false);
  EXPECT_EQ(CurrencyManager::currentMoney(), 4);
  EXPECT_EQ(label->text, "");
}

// No frame has run yet, so the lookup must work before the manager's first update.
TEST_F(CurrencyManagerTest, GetFindsTheSceneManager) { EXPECT_EQ(CurrencyManager::get(), manager); }

}  // namespace
}  // namespace wisp::testing
