/*
 * Drives the housing screen: play and decoration modes, the spot tabs, and the panel where an
 * element is browsed, bought and selected. EnterHouse links the view and has it collect its spots,
 * whose buttons later open the panel. The open panel works on two shared references, the inspected
 * spot and the inspected element: browsing moves the element, selecting saves it, and closing
 * restores whatever the spot has saved.
 */
#include "housing/housing_ui_manager.h"

#include "core/level_session.h"
#include "core/subsystem_hook.h"
#include "economy/currency_manager.h"
#include "ghost/ghost_character.h"
#include "housing/building_element.h"
#include "housing/character_stat_bar.h"
#include "housing/house_builder_ui.h"
#include "housing/house_view_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace wisp {

namespace {

// Unset references are ignored, so the callers can switch optional parts without testing them.
template <class C>
void Show(const Ref<C>& ref, bool visible) {
  if (C* c = ref.get()) c->gameObject().SetActive(visible);
}
// An Object is switched directly, not through gameObject(), so it needs its own overload.
void Show(const Ref<Object>& ref, bool visible) {
  if (Object* o = ref.get()) o->SetActive(visible);
}

}  // namespace

void HousingUIManager::Awake() {
  SubsystemHook<HousingHooks>::Register(this);
  // Set in Awake because each bar builds its preference keys from the type when its Start loads
  // the saved value.
  if (CharacterStatBar* bar = energyStatBar.get()) bar->type = StateType::Energy;
  if (CharacterStatBar* bar = foodStatBar.get()) bar->type = StateType::Food;
  if (CharacterStatBar* bar = funStatBar.get()) bar->type = StateType::Fun;
}
void HousingUIManager::OnDestroy() { SubsystemHook<HousingHooks>::Unregister(this); }

void HousingUIManager::Start() {
  // The key's presence alone marks the tutorial as shown; its value is not looked at.
  if (Prefs::HasKey(kTutorialShownKey)) return;
  Show(tutorial, true);
  Prefs::SetInt(kTutorialShownKey, 1);
}

// A level of another kind casts to null, which clears houseView, and later calls that need the
// view skip that part.
void HousingUIManager::EnterHouse(LevelView* level) { SetView(dynamic_cast<HouseViewManager*>(level)); }

void HousingUIManager::SetView(HouseViewManager* view) {
  houseView = view;
  if (!view) return;
  // This back link is how a spot's button reaches OpenBuyingPanel through its view.
  view->uiManager = this;
  view->GetBuilderList();
  ShowTabs(false);
}

void HousingUIManager::ShowTabs(bool show) {
  for (const Ref<Button>& tab : buildTypeButtons) Show(tab, show);
}

void HousingUIManager::ShowBrowsing(bool show) {
  for (const Ref<Button>& button : nextPrevButtons) Show(button, show);
  Show(closeButton, show);
}

void HousingUIManager::SwitchDecorationMode(bool decoMode) {
  Show(decoModeButton, !decoMode);
  Show(playModeButton, decoMode);
  if (HouseViewManager* view = houseView.get()) view->SwitchDecorationMode(decoMode);
  // The joystick and the ghost belong to play mode, so both are off while decorating.
  LevelSession::EnableJoystick(!decoMode);
  if (GhostCharacter* ghost = LevelSession::CurrentGhost()) ghost->gameObject().SetActive(!decoMode);
  ShowTabs(decoMode);
}

void HousingUIManager::SetBuildTypeTab(int index) {
  if (HouseViewManager* view = houseView.get()) view->SetBuildingTypeTab(index);
  // Remembered so that CloseBuyingPanel can return to this tab.
  lastTab = index;
}

void HousingUIManager::OpenBuyingPanel(HouseBuilderUI* builder) {
  // An empty list is refused because front() below needs an entry.
  if (!builder || builder->elementList.empty()) return;
  Show(playModeButton, false);
  inspectingBuilder = builder;
  // A missing or unmatched saved id gives null, and the first element in browsing order is
  // inspected instead.
  BuildingElement* chosen = builder->IsActiveElement() ? builder->GetActiveElement() : nullptr;
  inspectingElement = chosen ? chosen : builder->elementList.front().get();
  SetUpInspectedElement();
  ShowBrowsing(true);
  ShowTabs(false);
}

void HousingUIManager::SetUpInspectedElement() {
  BuildingElement* element = inspectingElement.get();
  if (!element) return;
  // Shows the element in the house even when it is not bought; this preview saves nothing.
  element->gameObject().SetActive(true);
  if (HouseBuilderUI* builder = inspectingBuilder.get()) builder->UpdateEvents();
  const bool bought = element->isPurchased();
  const bool chosen = element->isActive();
  // The three conditions exclude each other: not bought shows the buy button, bought but not
  // active the select button, and bought and active the label.
  Show(buyButton, !bought);
  Show(selectButton, bought && !chosen);
  Show(selectedLabel, bought && chosen);
  if (bought) return;
  if (Button* buy = buyButton.get()) {
    // A balance equal to the price is enough, and free items mode keeps the button usable at any
    // balance.
    buy->SetInteractable(CurrencyManager::currentMoney() >= element->price || freeItemsMode);
    if (Text* price = buy->gameObject().GetComponentInChildren<Text>(/*includeInactive=*/true))
      price->SetText(std::to_string(element->price));
  }
}

void HousingUIManager::Browse(int step) {
  HouseBuilderUI* builder = inspectingBuilder.get();
  if (!builder || builder->elementList.empty()) return;
  const std::vector<Ref<BuildingElement>>& list = builder->elementList;
  const int count = static_cast<int>(list.size());
  int index = 0;
  while (index < count && list[index].get() != inspectingElement.get()) ++index;
  // An inspected element that is not in the list counts as index 0, so a step forward goes to the
  // second entry.
  if (index == count) index = 0;
  // Hidden before the next one is shown; in a list of one element the same object goes off and
  // comes straight back on.
  if (BuildingElement* element = inspectingElement.get()) element->gameObject().SetActive(false);
  // In C++ the remainder keeps the sign of its left operand, so count is added before the second
  // remainder. With 5 elements, index 0 and step -1 give -1, then 4, the last one; index 4 and
  // step +1 give 0.
  inspectingElement = list[((index + step) % count + count) % count];
  SetUpInspectedElement();
}

void HousingUIManager::AdvanceElement() { Browse(+1); }
void HousingUIManager::PreviousElement() { Browse(-1); }

void HousingUIManager::SelectCurrentElement() {
  HouseBuilderUI* builder = inspectingBuilder.get();
  BuildingElement* element = inspectingElement.get();
  if (!builder || !element) return;
  // The old flag is cleared before the new one is set: if both are the same element, the reverse
  // order would leave it inactive. It also has to precede saving the new id, because
  // GetActiveElement looks up the saved one.
  if (BuildingElement* chosen = builder->GetActiveElement()) chosen->SetIsActive(false);
  element->SetIsActive(true);
  builder->SetNewActiveElement(element->elementID);
  // Closing shows the element whose id is saved, so the new id must already be written.
  CloseBuyingPanel();
}

void HousingUIManager::TryBuyElement() {
  BuildingElement* element = inspectingElement.get();
  if (!element) return;
  // Repeats the buy button's own test, because this method is also registered by name and can be
  // called without that button.
  if (CurrencyManager::currentMoney() < element->price && !freeItemsMode) return;
  CurrencyManager::get()->RemoveCurrency(element->price);
  element->SetPurchased(true);
  SelectCurrentElement();
  Show(buyButton, false);
  Show(selectButton, false);
  CloseBuyingPanel();
}

void HousingUIManager::CloseBuyingPanel() {
  Show(playModeButton, true);
  Show(selectButton, false);
  Show(buyButton, false);
  Show(selectedLabel, false);
  ShowBrowsing(false);
  if (HouseBuilderUI* builder = inspectingBuilder.get()) {
    // Ends the preview: the element on show is hidden and the saved one comes back, so browsing
    // without selecting changes nothing in the house.
    builder->ResetToActiveElement();
    builder->OnCloseItem.Invoke();
  }
  if (HouseViewManager* view = houseView.get()) {
    view->EnableSelectionCamera(false, nullptr);
    // Brings back the spot buttons that were hidden when the selector opened, on the last tab
    // picked.
    view->SetBuildingTypeTab(lastTab);
  }
  ShowTabs(true);
}

WISP_COMPONENT(HousingUIManager, Component) {
  t.Field("decoModeButton", &HousingUIManager::decoModeButton);
  t.Field("playModeButton", &HousingUIManager::playModeButton);
  t.Field("buyButton", &HousingUIManager::buyButton);
  t.Field("selectButton", &HousingUIManager::selectButton);
  t.Field("nextPrevButtons", &HousingUIManager::nextPrevButtons);
  t.Field("buildTypeButtons", &HousingUIManager::buildTypeButtons);
  t.Field("closeButton", &HousingUIManager::closeButton);
  t.Field("selectedLabel", &HousingUIManager::selectedLabel);
  t.Field("energyStatBar", &HousingUIManager::energyStatBar);
  t.Field("foodStatBar", &HousingUIManager::foodStatBar);
  t.Field("funStatBar", &HousingUIManager::funStatBar);
  t.Field("tutorial", &HousingUIManager::tutorial);
  t.Field("lastTab", &HousingUIManager::lastTab);
  t.Field("freeItemsMode", &HousingUIManager::freeItemsMode);
  t.Method("SwitchDecorationMode", &HousingUIManager::SwitchDecorationMode);
  t.Method("SetBuildTypeTab", &HousingUIManager::SetBuildTypeTab);
  t.Method("AdvanceElement", &HousingUIManager::AdvanceElement);
  t.Method("PreviousElement", &HousingUIManager::PreviousElement);
  t.Method("TryBuyElement", &HousingUIManager::TryBuyElement);
  t.Method("SelectCurrentElement", &HousingUIManager::SelectCurrentElement);
  t.Method("CloseBuyingPanel", &HousingUIManager::CloseBuyingPanel);
}

}  // namespace wisp
