// Test fixture: the shipped game started headless straight into the ghost's house, with a fixed
// UTC clock, and a finger that taps the housing screen's buttons where they are drawn.
#pragma once

#include <string>

#include "core/game_manager.h"
#include "housing/building_element.h"
#include "housing/character_stat_bar.h"
#include "housing/house_builder_ui.h"
#include "housing/house_view_manager.h"
#include "housing/housing_ui_manager.h"
#include "housing/stat_increaser.h"
#include "platform/input/input_feed.h"
#include "platform/scene/object.h"
#include "platform/time/utc_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/game.h"

namespace wisp::testing {

inline constexpr const char* kHouseStart = "2026-12-25T14:05:09Z";

class HouseTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots = {};  // the shipped content alone
    options.utcNow = UtcClock::ParseIso8601(kHouseStart);
  }
  // Starts the game in the housing mode and runs until the house has started.
  void EnterHouse() {
    GameManager::currentGameMode = GameMode::Housing;
    Launch();
    Step(2);
  }
  HousingUIManager& ui() { return *GameManager::get()->housingUI->GetComponent<HousingUIManager>(); }
  HouseViewManager& house() { return *dynamic_cast<HouseViewManager*>(GameManager::get()->currentLevel.get()); }
  HouseBuilderUI& Spot(const std::string& name) {
    for (const Ref<HouseBuilderUI>& spot : house().builderUIList)
      if (spot->buildingTypeName == name) return *spot;
    ADD_FAILURE() << "no spot " << name;
    return *house().builderUIList.front();
  }
  BuildingElement& Element(const std::string& id) {
    for (BuildingElement* e : house().gameObject().GetComponentsInChildren<BuildingElement>(true))
      if (e->elementID == id) return *e;
    ADD_FAILURE() << "no element " << id;
    return *house().gameObject().GetComponentInChildren<BuildingElement>(true);
  }
  bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeInHierarchy(); }
  bool Shown(const Object* o) { return o && o->activeInHierarchy(); }
  bool Shown(BuildingElement& e) { return e.gameObject().activeInHierarchy(); }

  // A finger lifted over the button's place on screen, a frame after it came down.
  void Tap(Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name() << " is hidden";
    const Vec2 at = button->GetComponent<RectTransform>()->screenPosition();
    InputFeed::TouchBegin(0, at.x, at.y);
    Step();
    InputFeed::TouchEnd(0, at.x, at.y);
    Step();
  }
  void Tap(const Ref<Button>& button) { Tap(button.get()); }
  // The first visit's tutorial covers the screen until its button is tapped.
  void DismissTutorial() {
    Object* tutorial = ui().tutorial.get();
    if (tutorial && tutorial->activeInHierarchy()) Tap(tutorial->GetComponentInChildren<Button>());
  }
  // Decoration mode, then the spot's floating button.
  void OpenSpot(const std::string& name, int tab) {
    DismissTutorial();
    Tap(ui().decoModeButton);
    Tap(ui().buildTypeButtons[tab]);
    Step();  // the spot buttons take their place over the spots
    Tap(Spot(name).selfButton);
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace wisp::testing
