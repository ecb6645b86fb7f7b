// The housing screen, shown only in the housing mode: the play and decoration buttons, the tab
// buttons of the three kinds of spot, the buying panel of the spot being furnished (previous and
// next element, buy with its price, select, the mark of the chosen element, close), the three
// need bars and the house tutorial, shown on the first visit only. It registers itself as the
// game manager's housing hook when it wakes and takes the house in EnterHouse.
#pragma once

#include <vector>

#include "core/housing_hooks.h"
#include "platform/scene/component.h"

namespace wisp {

class BuildingElement;
class Button;
class CharacterStatBar;
class HouseBuilderUI;
class HouseViewManager;

class HousingUIManager : public Component, public HousingHooks {
 public:
  static constexpr const char* kTutorialShownKey = "HouseTutorialShown";

  Ref<Button> decoModeButton;
  Ref<Button> playModeButton;
  Ref<Button> buyButton;                      // its child text shows the price
  Ref<Button> selectButton;
  std::vector<Ref<Button>> nextPrevButtons;   // next, previous
  std::vector<Ref<Button>> buildTypeButtons;  // one per UIBuilderType
  Ref<Button> closeButton;                    // closes the buying panel without choosing
  Ref<Object> selectedLabel;                  // the inspected element is the chosen one
  Ref<CharacterStatBar> energyStatBar;
  Ref<CharacterStatBar> foodStatBar;
  Ref<CharacterStatBar> funStatBar;
  Ref<Object> tutorial;
  int lastTab = 0;
  bool freeItemsMode = false;  // testing: buying needs no balance

  // Run time.
  Ref<HouseViewManager> houseView;
  Ref<HouseBuilderUI> inspectingBuilder;
  Ref<BuildingElement> inspectingElement;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EnterHouse(LevelView* level) override;
  void SetView(HouseViewManager* view);
  void SwitchDecorationMode(bool decoMode);
  void SetBuildTypeTab(int index);
  void OpenBuyingPanel(HouseBuilderUI* builder);
  void AdvanceElement();
  void PreviousElement();
  void TryBuyElement();
  void SelectCurrentElement();
  void CloseBuyingPanel();

 private:
  void SetUpInspectedElement();
  void Browse(int step);
  void ShowTabs(bool show);
  void ShowBrowsing(bool show);
};

}  // namespace wisp
