/*
 * Turns the current level index into either a growing progress bar or an item offer, and carries
 * the player on to the next level. Start picks the panel, and each panel wires its own buttons
 * when shown. Taking the offer leads through a rewarded video to OnVideoSeen, which changes the
 * item lists held by GameDataManager and saves them. Between offer and reward only a copy of the
 * item is kept, so the reward looks the item up again by its ID.
 */
#include "core/win_results_controller.h"

#include <cstdio>
#include <vector>

#include "core/game_data_manager.h"
#include "core/game_manager.h"
#include "platform/device/application.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/component_value_tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "core/services_kit.h"

namespace wisp {

namespace {

void Show(const Ref<Object>& o, bool visible) {
  if (Object* obj = o.get()) obj->SetActive(visible);
}
// Switches the component's whole object, not just the component; an empty reference is skipped.
template <class C>
void Show(const Ref<C>& c, bool visible) {
  if (C* comp = c.get()) comp->gameObject().SetActive(visible);
}

// %g drops trailing zeros, so 25.0f becomes "25%".
std::string Percent(float progress) {
  char text[32];
  std::snprintf(text, sizeof text, "%g%%", progress);
  return text;
}

// The locked items of a list that offers may show.
template <class Item>
std::vector<Item*> Offerable(std::vector<Item>& items) {
  // The pointers lead into `items` itself and hold only while that vector is neither resized nor
  // reordered.
  std::vector<Item*> out;
  for (Item& item : items)
    if (!item.isUnlocked && !item.isHidden) out.push_back(&item);
  return out;
}

template <class Item>
Item* FindById(std::vector<Item>& items, const std::string& id) {
  for (Item& item : items)
    if (item.itemID == id) return &item;
  return nullptr;
}

template <class Item>
void ClearCurrent(std::vector<Item>& items) {
  for (Item& item : items) item.isCurrent = false;
}

}  // namespace

void WinResultsController::Start() {
  if (levelInterval <= 0) levelInterval = 1;  // a zero interval would divide by zero
  // Must be set before either panel is shown, since the bar's starting width is worked out from
  // progressStep. With levelInterval 4 the step is 25: level indices 0, 1 and 2 give 25, 50 and
  // 75, index 3 reaches 100 and brings the offer, and index 4 starts again at 25.
  const int step = 100 / levelInterval;
  progressStep = static_cast<float>(step);
  const int progress = (GameManager::currentLevelIndex() % levelInterval + 1) * step;
  if (progress < 100) DisplaySkinInProgress(static_cast<float>(progress));
  else DisplaySkinOffer();
}

void WinResultsController::Wire(const Ref<Button>& button, int& listener,
                                void (WinResultsController::*action)()) {
  Button* b = button.get();
  if (!b) return;
  // Removing the listener added last time keeps one press from running the action twice when a
  // panel is shown again. `listener` must be the field belonging to this button, as it carries the
  // ID from one call to the next.
  b->onClick.RemoveListener(listener);
  listener = b->onClick.AddListener([this, action] { (this->*action)(); }, this);
}

void WinResultsController::DisplaySkinInProgress(float progress) {
  Show(skinInProgressPanel, true);
  if (Text* label = progressLabel.get()) label->SetText(Percent(progress));
  Wire(nextLevelButton, nextListener_, &WinResultsController::OnNextLevelPress);
  RectTransform* fill = fillingRect.get();
  if (!fill) return;
  // A tween still running from an earlier call would go on writing the width against the new one.
  fillTween_.Kill();
  // The bar starts one step back. At 50 percent with a step of 25 and a full width of 800 it grows
  // from 200 to 400.
  fill->sizeDelta.x = (progress - progressStep) / 100.0f * fillingTotalSize;
  fillTween_ = TweenValue(
                   *fill, [](RectTransform& r) { return r.sizeDelta.x; },
                   [](RectTransform& r, float width) { r.sizeDelta.x = width; })
                   .To(progress / 100.0f * fillingTotalSize, kFillDuration)
                   .SetEase(Ease::OutExpo)
                   .SetTarget(*fill);
}

void WinResultsController::DisplaySkinOffer() {
  // The pick comes first because the icon and name below are read from unlockingItem, which
  // PickOffer fills.
  if (!PickOffer()) {
    // Everything is unlocked: nothing to offer, so the bar simply shows full.
    DisplaySkinInProgress(100);
    return;
  }
  Show(skinOfferPanel, true);
  Wire(getOfferButton, getListener_, &WinResultsController::OnPressGetOffer);
  Wire(passOfferButton, passListener_, &WinResultsController::OnNextLevelPress);
  Wire(nextLevelAfterVideoButton, afterVideoListener_, &WinResultsController::NextLevelSkippingAds);
  if (Image* icon = skinIconImage.get()) icon->SetSprite(unlockingItem.Icon);
  if (Text* name = offerNameLabel.get()) name->SetText(unlockingItem.name);
}

// Fills unlockingItem and offersAccessory_ together, as OnVideoSeen uses the flag to choose the
// list to search. When nothing can be offered it returns false and leaves both as they were.
bool WinResultsController::PickOffer() {
  GameDataManager* data = GameDataManager::get();
  std::vector<AccessoryItemData*> accessories = Offerable(data->accessoryList);
  if (!accessories.empty()) {
    offersAccessory_ = true;
    // The index relies on Range leaving out its upper end. The assignment copies the ItemData
    // part, so later changes to the list do not show in unlockingItem.
    unlockingItem = *accessories[Random::Range(0, static_cast<int>(accessories.size()))];
    return true;
  }
  std::vector<SkinItemData*> skins = Offerable(data->skinsList);
  if (skins.empty()) return false;
  offersAccessory_ = false;
  unlockingItem = *skins[Random::Range(0, static_cast<int>(skins.size()))];
  return true;
}

void WinResultsController::OnNextLevelPress() {
  ServicesKit* kit = ServicesKit::instance();
  if (Application::isEditor() || !kit) {
    GameManager::get()->GoToNextLevel();
    return;
  }
  // The callback may run long after the press, so it uses existing(): get() would create a new
  // manager if the old one had gone meanwhile.
  kit->ShowInterstitial([] {
    if (GameManager* gm = GameManager::existing()) gm->GoToNextLevel();
  }, -1, false);
}

void WinResultsController::NextLevelSkippingAds() { GameManager::get()->GoToNextLevel(); }

void WinResultsController::SetOfferButtonsInteractable(bool on) {
  if (Button* get = getOfferButton.get()) get->SetInteractable(on);
  if (Button* pass = passOfferButton.get()) pass->SetInteractable(on);
}

void WinResultsController::OnPressGetOffer() {
  ServicesKit* kit = ServicesKit::instance();
  if (Application::isEditor() || !kit) {
    // Without a kit, or in the editor, the reward is given as if the video had been watched.
    OnVideoSeen(true);
    return;
  }
  // Done before the video is asked for, because with no video ready the callback runs at once with
  // false and must find the buttons already disabled to enable them again. While a video plays,
  // this blocks a second request and leaving the screen by the pass button.
  SetOfferButtonsInteractable(false);
  // The screen may be destroyed while the video is open; the reference then yields null and the
  // result is dropped.
  Ref<WinResultsController> self(this);
  kit->ShowRewardedVideo([self](bool success) {
    if (WinResultsController* screen = self.get()) screen->OnVideoSeen(success);
  });
}

void WinResultsController::OnVideoSeen(bool success) {
  // No reward was earned, so the offer stays open and the player may try again or pass.
  if (!success) {
    SetOfferButtonsInteractable(true);
    return;
  }
  Show(getOfferButton, false);
  Show(passOfferButton, false);
  Show(nextLevelAfterVideoButton, true);
  Show(unlockedLabel, true);
  GameDataManager* data = GameDataManager::get();
  ItemData* item = nullptr;
  if (offersAccessory_) {
    // The old current item is cleared only once the new one is found, so a missing ID cannot leave
    // the list without a current item. Only the matching list is touched: a new accessory leaves
    // the current skin alone.
    if ((item = FindById(data->accessoryList, unlockingItem.itemID))) ClearCurrent(data->accessoryList);
  } else {
    if ((item = FindById(data->skinsList, unlockingItem.itemID))) ClearCurrent(data->skinsList);
  }
  if (!item) return;
  item->isUnlocked = true;
  item->isCurrent = true;
  // Brings the copy up to date with the unlocked state of the list entry.
  unlockingItem = *item;
  data->SaveItems();
}

// progressStep and unlockingItem are left out: both are worked out while the screen runs.
WISP_COMPONENT(WinResultsController, Component) {
  t.Field("levelInterval", &WinResultsController::levelInterval);
  t.Field("skinInProgressPanel", &WinResultsController::skinInProgressPanel);
  t.Field("nextLevelButton", &WinResultsController::nextLevelButton);
  t.Field("fillingTotalSize", &WinResultsController::fillingTotalSize);
  t.Field("fillingRect", &WinResultsController::fillingRect);
  t.Field("progressLabel", &WinResultsController::progressLabel);
  t.Field("getOfferButton", &WinResultsController::getOfferButton);
  t.Field("passOfferButton", &WinResultsController::passOfferButton);
  t.Field("skinOfferPanel", &WinResultsController::skinOfferPanel);
  t.Field("skinIconImage", &WinResultsController::skinIconImage);
  t.Field("offerNameLabel", &WinResultsController::offerNameLabel);
  t.Field("nextLevelAfterVideoButton", &WinResultsController::nextLevelAfterVideoButton);
  t.Field("unlockedLabel", &WinResultsController::unlockedLabel);
  t.Method("DisplaySkinInProgress", &WinResultsController::DisplaySkinInProgress);
  t.Method("DisplaySkinOffer", &WinResultsController::DisplaySkinOffer);
  t.Method("OnNextLevelPress", &WinResultsController::OnNextLevelPress);
  t.Method("NextLevelSkippingAds", &WinResultsController::NextLevelSkippingAds);
  t.Method("OnPressGetOffer", &WinResultsController::OnPressGetOffer);
  t.Method("OnVideoSeen", &WinResultsController::OnVideoSeen);
}

}  // namespace wisp
