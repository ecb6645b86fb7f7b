// Furnishing the shipped house through the housing screen, tapped with a finger: the first visit,
// browsing, choosing, buying, closing, the tabs and modes, and what the store keeps.
#include "core/level_session.h"
#include "core/main_menu_manager.h"
#include "economy/currency_manager.h"
#include "ghost/ghost_character.h"
#include "housing/house_fixture.h"
#include "platform/camera/virtual_camera.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace wisp {
namespace {

// Adds two readers of the housing screen to HouseTest. Both look up the house or its UI again on
// each call, so they still work after a relaunch, but the house must be the current level first.
class HouseBuildingTest : public testing::HouseTest {
 protected:
  // Names come in the order of builderUIList, and the tests compare whole vectors, so reordering
  // the spots in the house breaks them.
  std::vector<std::string> ShownSpots() {
    std::vector<std::string> out;
    for (const Ref<HouseBuilderUI>& spot : house().builderUIList)
      if (spot->gameObject().activeSelf()) out.push_back(spot->buildingTypeName);
    return out;
  }
  std::string Inspected() { return ui().inspectingElement ? ui().inspectingElement->elementID : "(none)"; }
};

TEST_F(HouseBuildingTest, AFirstVisitShowsAndStoresEveryDefaultAndNothingWhereThereIsNone) {
  EnterHouse();
  // Each spot with the element its first visit must choose; an empty string marks a spot without a
  // default. The size check below makes a spot added to the house fail here until it gets a row.
  const std::pair<const char*, const char*> spots[] = {
      {"Floor", "Floor_Wood"}, {"Walls", "Walls_Cream"}, {"Window", "Window_Square"}, {"Bed", "Bed_Cot"},
      {"Fridge", ""},          {"Toys", "Fun_ToyBox"},   {"Rug", "Rug_Red"},          {"Plant", "Plant_Fern"},
      {"Lamp", ""},            {"Painting", "Painting_Sunset"}, {"Sofa", ""}};
  ASSERT_EQ(house().builderUIList.size(), std::size(spots));
  for (const auto& [name, shown] : spots) {
    SCOPED_TRACE(name);
    HouseBuilderUI& spot = Spot(name);
    // The fallback "(missing)" tells a key that was never written from one stored empty: a spot
    // without a default must store nothing.
    EXPECT_EQ(Prefs::GetString("Active_" + std::string(name), "(missing)"), *shown ? shown : "(missing)");
    EXPECT_FALSE(spot.gameObject().activeSelf()) << "spot buttons hide in play mode";
    ASSERT_NE(spot.selfButton.get(), nullptr);
    EXPECT_EQ(spot.selfButton->gameObject().name(), name);
    EXPECT_GE(spot.elementList.size(), 2u);
    EXPECT_LE(spot.elementList.size(), 4u);
    for (const Ref<BuildingElement>& e : spot.elementList) {
      // For a spot without a default no element may match, so all of its elements must be hidden
      // and inactive.
      EXPECT_EQ(Shown(*e), e->elementID == shown) << e->elementID;
      EXPECT_EQ(e->isActive(), e->elementID == shown) << e->elementID;
      // Nothing has been bought yet, so only defaults may count as purchased.
      EXPECT_EQ(e->isPurchased(), e->isDefault) << e->elementID;
      EXPECT_GT(e->price, 0);
    }
  }
  EXPECT_TRUE(Shown(ui().tutorial.get()));
  EXPECT_EQ(Prefs::GetInt("HouseTutorialShown", 0), 1);
}

TEST_F(HouseBuildingTest, TheTutorialShowsOnTheFirstVisitOnly) {
  EnterHouse();
  EXPECT_TRUE(Shown(ui().tutorial.get()));
  Relaunch();
  // EnterHouse would launch the game again, so the relaunched one is switched into the house
  // instead. The tutorial can then stay hidden only because the first visit was stored.
  GameManager::get()->ReloadInHousingMode();
  Step(3);
  EXPECT_FALSE(Shown(ui().tutorial.get()));
}

TEST_F(HouseBuildingTest, ModesSwitchCamerasGhostJoystickTabsAndSpots) {
  EnterHouse();
  // Both pointers are used across the mode changes, so the test relies on the ghost and the
  // joystick being deactivated, not destroyed.
  Object* ghost = &LevelSession::CurrentGhost()->gameObject();
  Object* stick = GameManager::get()->joystick.get();
  EXPECT_TRUE(house().playCam->gameObject().activeSelf());
  EXPECT_EQ(house().playCam->follow.get(), ghost);
  EXPECT_FALSE(house().decoCam->gameObject().activeSelf());
  EXPECT_FALSE(Shown(ui().buildTypeButtons[0]));

  // The tutorial covers the screen, so the tap on the mode button would not reach it otherwise.
  DismissTutorial();
  Tap(ui().decoModeButton);
  EXPECT_TRUE(house().decoCam->gameObject().activeSelf());
  EXPECT_FALSE(house().playCam->gameObject().activeSelf());
  EXPECT_FALSE(ghost->activeSelf());
  EXPECT_FALSE(stick->activeSelf());
  EXPECT_FALSE(Shown(ui().decoModeButton));
  EXPECT_TRUE(Shown(ui().playModeButton));
  for (const Ref<Button>& tab : ui().buildTypeButtons) EXPECT_TRUE(Shown(tab));
  EXPECT_EQ(ShownSpots(), (std::vector<std::string>{"Floor", "Walls", "Window"}));

  Tap(ui().buildTypeButtons[2]);
  EXPECT_EQ(ShownSpots(), (std::vector<std::string>{"Rug", "Plant", "Lamp", "Painting", "Sofa"}));
  EXPECT_EQ(ui().lastTab, 2);

  Tap(ui().playModeButton);
  EXPECT_TRUE(ghost->activeSelf());
  EXPECT_TRUE(stick->activeSelf());
  EXPECT_TRUE(ShownSpots().empty());
  EXPECT_TRUE(house().playCam->gameObject().activeSelf());
  // Decoration mode opens on walls and floor whatever tab was chosen; a closed panel goes back to it.
  Tap(ui().decoModeButton);
  EXPECT_EQ(ShownSpots(), (std::vector<std::string>{"Floor", "Walls", "Window"}));
  // Walls belongs to the first tab, yet closing its panel brings up the spots of tab 2, the last
  // tab tapped.
  Tap(Spot("Walls").selfButton);
  Tap(ui().closeButton);
  EXPECT_EQ(ShownSpots(), (std::vector<std::string>{"Rug", "Plant", "Lamp", "Painting", "Sofa"}));
}

TEST_F(HouseBuildingTest, OpeningASpotZoomsOntoItAndShowsItsChosenElement) {
  EnterHouse();
  OpenSpot("Bed", 1);
  EXPECT_EQ(Inspected(), "Bed_Cot");
  EXPECT_TRUE(ShownSpots().empty());
  ASSERT_TRUE(house().selectCam->gameObject().activeSelf());
  // The camera follows the spot's own object rather than the bed shown there, so browsing need not
  // change its target.
  EXPECT_EQ(house().selectCam->follow.get(), &Spot("Bed").gameObject());
  EXPECT_TRUE(Shown(ui().selectedLabel.get())) << "a default counts as bought and is chosen";
  EXPECT_FALSE(Shown(ui().buyButton));
  EXPECT_FALSE(Shown(ui().selectButton));
  EXPECT_FALSE(Shown(ui().playModeButton));
  EXPECT_TRUE(Shown(ui().nextPrevButtons[0]));
  EXPECT_TRUE(Shown(ui().nextPrevButtons[1]));
  EXPECT_FALSE(Shown(ui().buildTypeButtons[1]));
}

TEST_F(HouseBuildingTest, ADefaultCountsAsBoughtWhateverTheStoreSays) {
  // The stored 0 contradicts the element's isDefault, which must win. Preferences are set before
  // EnterHouse because that call launches the game.
  options.setPrefs = {{"isPurchased_Bed_Cot", "0"}};
  EnterHouse();
  EXPECT_TRUE(Element("Bed_Cot").isPurchased());
  OpenSpot("Bed", 1);
  EXPECT_FALSE(Shown(ui().buyButton));
}

TEST_F(HouseBuildingTest, BrowsingWrapsBothWaysAndShowsOneElementAtATime) {
  EnterHouse();
  OpenSpot("Bed", 1);
  // Button 0 steps from Cot to Cozy to Canopy and round to Cot; button 1 goes the other way, so
  // its first tap from Cot already wraps to Canopy.
  const std::pair<int, const char*> steps[] = {  // nextPrevButtons index, then the bed shown
      {1, "Bed_Canopy"}, {0, "Bed_Cot"}, {0, "Bed_Cozy"}, {0, "Bed_Canopy"}, {0, "Bed_Cot"}, {1, "Bed_Canopy"}};
  for (const auto& [button, expected] : steps) {
    Tap(ui().nextPrevButtons[button]);
    EXPECT_EQ(Inspected(), expected);
    for (const Ref<BuildingElement>& e : Spot("Bed").elementList)
      EXPECT_EQ(Shown(*e), e->elementID == expected) << e->elementID;
  }
  // The loop ended on Canopy, so one step back gives Cozy, which is not bought and therefore
  // offers its price.
  Tap(ui().nextPrevButtons[1]);
  EXPECT_EQ(Inspected(), "Bed_Cozy");
  EXPECT_TRUE(Shown(ui().buyButton));
  EXPECT_EQ(ui().buyButton->gameObject().GetComponentInChildren<Text>()->text, "150");
}

TEST_F(HouseBuildingTest, ClosingWithoutChoosingRestoresTheChosenElement) {
  EnterHouse();
  OpenSpot("Bed", 1);
  // Two steps forward from Cot pass Cozy and stop at Canopy, which is shown only as a preview.
  Tap(ui().nextPrevButtons[0]);
  Tap(ui().nextPrevButtons[0]);
  EXPECT_TRUE(Shown(Element("Bed_Canopy")));
  Tap(ui().closeButton);
  EXPECT_TRUE(Shown(Element("Bed_Cot")));
  EXPECT_FALSE(Shown(Element("Bed_Canopy")));
  EXPECT_FALSE(house().selectCam->gameObject().activeSelf());
  // Browsing must not have touched the stored choice.
  EXPECT_EQ(Prefs::GetString("Active_Bed"), "Bed_Cot");
  EXPECT_TRUE(Shown(ui().playModeButton));
  EXPECT_FALSE(Shown(ui().nextPrevButtons[0]));
}

TEST_F(HouseBuildingTest, ASpotWithNothingChosenOpensOnItsFirstElement) {
  EnterHouse();
  OpenSpot("Fridge", 1);
  // The first element is shown for inspection although it is neither bought nor chosen, so closing
  // has to hide it again.
  EXPECT_EQ(Inspected(), "Fridge_Mini");
  EXPECT_TRUE(Shown(Element("Fridge_Mini")));
  Tap(ui().closeButton);
  EXPECT_FALSE(Shown(Element("Fridge_Mini"))) << "nothing bought, nothing shown";
}

// One purchase attempt on the mini fridge, priced 120. The bought flag is also the expected state
// of the buy button, since the button is enabled exactly when the purchase should go through.
struct BuyCase {
  int coins;
  bool freeItems;
  bool bought;
  int balanceAfter;
};

// HouseBuildingTest already derives from the test base class, so only the parameter interface is
// added; TestWithParam would bring in a second base. The leading :: is needed because plain
// testing inside wisp means wisp::testing.
class BuyingTest : public HouseBuildingTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyingTest, BuyingNeedsTheBalanceUnlessItemsAreFree) {
  const BuyCase c = GetParam();
  options.setPrefs = {{"CurrentCoins", std::to_string(c.coins)}};
  EnterHouse();
  // Set once the house is running, since ui() needs it, and before the panel opens, so the buy
  // button is checked with the mode in force.
  ui().freeItemsMode = c.freeItems;
  OpenSpot("Fridge", 1);
  EXPECT_EQ(ui().buyButton->interactable, c.bought);
  EXPECT_EQ(ui().buyButton->gameObject().GetComponentInChildren<Text>()->text, "120");
  // A disabled button is still visible, so Tap's own checks pass and the finger really lands on
  // it; in that case nothing may change.
  Tap(ui().buyButton);
  // With 500 coins the balance falls to 380; in free mode 0 becomes -120, so the balance may go
  // negative.
  EXPECT_EQ(CurrencyManager::currentMoney(), c.balanceAfter);
  EXPECT_EQ(Prefs::GetInt("isPurchased_Fridge_Mini", 0), c.bought ? 1 : 0);
  EXPECT_EQ(Prefs::GetString("Active_Fridge"), c.bought ? "Fridge_Mini" : "");
  EXPECT_EQ(Shown(ui().nextPrevButtons[0]), !c.bought) << "buying closes the panel";
  EXPECT_EQ(Shown(Element("Fridge_Mini")), true) << "bought and chosen, or still inspected";
  if (c.bought) {
    EXPECT_FALSE(Shown(ui().buyButton));
    EXPECT_FALSE(Shown(ui().selectButton));
    EXPECT_TRUE(Element("Fridge_Mini").isActive());
    EXPECT_FALSE(house().selectCam->gameObject().activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Balances, BuyingTest,
                         ::testing::Values(BuyCase{120, false, true, 0},     // exactly the price
                                           BuyCase{500, false, true, 380},
                                           BuyCase{119, false, false, 119},  // one short: off, and a tap does nothing
                                           BuyCase{0, true, true, -120}));   // free mode still takes the coins

TEST_F(HouseBuildingTest, ChoosingABoughtElementMovesTheChoiceAndSurvivesTheNextVisit) {
  // Cozy starts out bought but not chosen, the one state in which the select button replaces the
  // buy button and the selected label.
  options.setPrefs = {{"isPurchased_Bed_Cozy", "1"}};
  EnterHouse();
  OpenSpot("Bed", 1);
  Tap(ui().nextPrevButtons[0]);
  EXPECT_TRUE(Shown(ui().selectButton));
  EXPECT_FALSE(Shown(ui().buyButton));
  EXPECT_FALSE(Shown(ui().selectedLabel.get()));
  Tap(ui().selectButton);
  EXPECT_EQ(Prefs::GetString("Active_Bed"), "Bed_Cozy");
  // A choice is stored twice, under the spot's key and as a flag for each element, so the old
  // element's flag has to be cleared along with setting the new one.
  EXPECT_EQ(Prefs::GetInt("isActive_Bed_Cozy"), 1);
  EXPECT_EQ(Prefs::GetInt("isActive_Bed_Cot"), 0);
  EXPECT_TRUE(Shown(Element("Bed_Cozy")));
  EXPECT_FALSE(Shown(Element("Bed_Cot")));
  // After a relaunch the choice can only come from the store.
  Relaunch();
  GameManager::get()->ReloadInHousingMode();
  Step(3);
  EXPECT_TRUE(Shown(Element("Bed_Cozy")));
  EXPECT_FALSE(Shown(Element("Bed_Cot")));
}

TEST_F(HouseBuildingTest, AChosenIdNamingNoElementFallsBackToTheDefaultWithOneLogLine) {
  options.setPrefs = {{"Active_Bed", "Bed_Gone"}};
  EnterHouse();
  EXPECT_TRUE(Shown(Element("Bed_Cot")));
  // The fallback is also written back, so the stale id does not remain in the store.
  EXPECT_EQ(Prefs::GetString("Active_Bed"), "Bed_Cot");
  // Exactly one line, so repeated lookups of the same bad id must not repeat the warning.
  EXPECT_EQ(LinesStartingWith("warning: prefs: Active_Bed names \"Bed_Gone\"").size(), 1u);
}

TEST_F(HouseBuildingTest, EnteringAndLeavingTheHouseKeepsTheLevelIndices) {
  // The two indices differ on purpose: the level name checked below follows the prefab index,
  // where 3 counted from zero is Level_004, while the level index stays 9.
  options.setPrefs = {{"CurrentLevelIndex", "9"}, {"CurrentPrefabIndex", "3"}};
  // Launched directly rather than through EnterHouse, so that the house is entered and left by the
  // menu's own buttons.
  Launch();
  Tap(GameManager::get()->menuManager->houseButton);
  Step(2);
  // The cast gives null for any level that is not a house, so this proves the button led there.
  ASSERT_NE(dynamic_cast<HouseViewManager*>(GameManager::get()->currentLevel.get()), nullptr);
  Tap(GameManager::get()->menuManager->exitHouseButton);
  Step(2);
  EXPECT_EQ(GameManager::currentGameMode, GameMode::Normal);
  EXPECT_EQ(GameManager::get()->currentLevel->gameObject().name(), "Level_004");
  EXPECT_EQ(GameManager::currentLevelIndex(), 9);
  EXPECT_EQ(GameManager::currentPrefabIndex(), 3);
}

}  // namespace
}  // namespace wisp
