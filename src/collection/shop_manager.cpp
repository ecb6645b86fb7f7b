/*
 * Runs the shop: tiles for skins and accessories, the preview model, buying a random item and the
 * bonus video. The first OpenShop calls Initialize, which builds the tiles straight from the
 * catalogue's records, so selecting a tile changes the catalogue itself and SaveItems stores it.
 * Buying hands over to the unlock panel, and coins earned by video lead back to
 * RefreshUnlockButtons. Skins and accessories share one path, told apart by IsSkin or a flag.
 */
#include "collection/shop_manager.h"

#include "collection/shop_slot.h"
#include "ghost/skin_controller.h"
#include "collection/unlock_panel_controller.h"
#include "core/game_data_manager.h"
#include "economy/currency_manager.h"
#include "platform/device/application.h"
#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "core/services_kit.h"

namespace wisp {

namespace {
constexpr float kTitleDuration = 0.25f;
constexpr float kPulseGrowth = 0.2f;
constexpr float kPulseDuration = 0.1f;

template <class C>
void SetInteractable(const Ref<C>& button, bool on) {
  if (C* b = button.get()) b->SetInteractable(on);
}

// Without a kit (or in an editor run) videos count as ready: the bonus stays available.
bool NoVideoReady() {
  ServicesKit* kit = ServicesKit::instance();
  return !Application::isEditor() && kit && !kit->IsRewardedVideoReady();
}
}  // namespace

void ShopManager::Awake() {
  // Kept before the first opening, because OpenShop scales the title up from zero and needs the
  // size to return to.
  if (Text* title = skinTittle.get()) titleScale_ = title->transform().localScale();
}

CurrencyManager& ShopManager::Coins() {
  // An assigned manager wins over the global one. A reference is returned, so one of the two has
  // to exist.
  if (CurrencyManager* c = currencies.get()) return *c;
  return *CurrencyManager::get();
}

bool ShopManager::IsSkin(const ItemData& data) const {
  const std::vector<SkinItemData>& skins = skinsDataList ? *skinsDataList : GameDataManager::get()->skinsList;
  // Decides by address: a record is a skin when it lies inside the skin vector. Pass the
  // catalogue's own record, since a copy would count as an accessory. The empty test comes first
  // because front() and back() need at least one element.
  return !skins.empty() && &data >= &skins.front() && &data <= &skins.back();
}

// ---- opening and closing ----------------------------------------------------------------------

void ShopManager::OpenShop() {
  if (!isInitialized) Initialize();
  if (Text* title = skinTittle.get()) {
    title->gameObject().SetActive(true);
    // Stops the growth left from an earlier opening, so that two tweens do not pull at the same
    // scale.
    titleTween_.Kill();
    title->transform().SetLocalScale(Vec3(0));
    titleTween_ = DOScale(title->transform(), titleScale_, kTitleDuration);
  }
  if (Object* panel = mainPanel.get()) panel->SetActive(true);
  if (Object* anchor = modelPlaceholder.get()) anchor->SetActive(true);
}

void ShopManager::CloseShop() {
  GameDataManager::get()->SaveItems();
  if (Object* panel = mainPanel.get()) panel->SetActive(false);
  if (Object* anchor = modelPlaceholder.get()) anchor->SetActive(false);
}

void ShopManager::Initialize() {
  isInitialized = true;
  allSkinList.clear();
  allAccesoryList.clear();
  GameDataManager* data = GameDataManager::get();
  // Pointers to the catalogue's own lists, not copies, so flags set through the tiles need no
  // copying back.
  skinsDataList = &data->skinsList;
  accessoriesDataList = &data->accessoryList;
  const int money = CurrencyManager::currentMoney();
  // Buttons are only switched off here; PulseIfAffordable switches them on again. With a price of
  // 500, 499 coins leave the button off and 500 leave it as it is.
  if (money < skinPrice || data->AllSkinsUnlocked()) SetInteractable(unlockButton, false);
  if (money < accessoryPrice || data->AllAccessoriesUnlocked()) SetInteractable(unlockAccButton, false);
  if (NoVideoReady()) SetInteractable(bonusButton, false);
  SetupSkinViews();
  SetupAccesoryViews();
}

void ShopManager::SetupSkinViews() { SetupViews(*skinsDataList, contentContainer.get(), allSkinList, "allSkinList"); }

void ShopManager::SetupAccesoryViews() {
  SetupViews(*accessoriesDataList, accesoriesContainer.get(), allAccesoryList, "allAccesoryList");
}

template <class Item>
void ShopManager::SetupViews(std::vector<Item>& records, Object* container, std::vector<Ref<ShopSlot>>& tiles,
                             const char* listName) {
  if (!shopSlotPrefab || !container) {
    Log::Warning("shop \"" + gameObject().name() + "\": shopSlotPrefab or a tile container is not set; no tiles");
    return;
  }
  // Taken by reference so each tile is given the catalogue's record itself. Tiles keep the order
  // of the records.
  for (Item& record : records) {
    Object* tile = Instantiate(*shopSlotPrefab.prefab, &container->transform());
    ShopSlot* slot = tile ? tile->GetComponent<ShopSlot>() : nullptr;
    if (!slot) {
      Log::Warning("shop \"" + gameObject().name() + "\": tile template " + shopSlotPrefab.path + " has no ShopSlot");
      // All tiles come from the same template, so the next record would fail in the same way.
      return;
    }
    // Named before it is added, so the number matches its index: the first skin tile is
    // "allSkinList[0]".
    tile->SetName(std::string(listName) + "[" + std::to_string(tiles.size()) + "]");
    slot->SetupItem(*this, record);
    tiles.emplace_back(slot);
  }
}

void ShopManager::SwitchTab(int tabIndex) {
  // The separators set the number of tabs; viewports and buttons beyond that are not touched.
  // SwitchTab(1) shows separator and viewport 1 and disables button 1, while an index that fits no
  // tab hides them all and leaves every button usable.
  for (size_t i = 0; i < tabSeparators.size(); ++i) {
    const bool on = static_cast<int>(i) == tabIndex;
    if (Object* separator = tabSeparators[i].get()) separator->SetActive(on);
    if (i < tabViewports.size())
      if (Object* viewport = tabViewports[i].get()) viewport->SetActive(on);
    // The tab buttons stay on screen so the other tab can still be chosen; the current one
    // cannot be pressed again.
    if (i < tabButtons.size())
      if (Button* button = tabButtons[i].get()) button->SetInteractable(!on);
  }
}

// ---- selecting --------------------------------------------------------------------------------

void ShopManager::OnItemPress(ShopSlot& slot, ItemData& data) {
  // Pressing a locked tile does nothing; it has to be unlocked first.
  if (!data.isUnlocked) return;
  AnimateTitleTo(data.name);
  const bool skin = IsSkin(data);
  // All tiles of this kind are reset first, the pressed one among them, and it is marked further
  // down; the other order could undo the mark.
  for (const Ref<ShopSlot>& tile : skin ? allSkinList : allAccesoryList)
    if (tile) tile->RefreshUnselected();
  GameDataManager* catalogue = GameDataManager::get();
  // Looked up before any flag changes, so it still gives the item worn until now.
  ItemData* previous = skin ? static_cast<ItemData*>(catalogue->GetCurrentSkinItem())
                            : static_cast<ItemData*>(catalogue->GetCurrentAccessoryItem());
  const bool changed = previous != &data;
  // Clear first, then set: when the same item is pressed again both lines touch one record, and
  // the reverse order would leave nothing current.
  if (previous) previous->isCurrent = false;
  data.isCurrent = true;
  slot.SetSelected();
  if (skin) ShowPreview(data);
  // Comes after ShowPreview because a new skin brings a new model, which has to be given the
  // accessory as well. An accessory press reaches the existing model here.
  if (Object* model = currentModel.get())
    if (SkinController* look = model->GetComponentInChildren<SkinController>(true)) look->EnableCurrentAccessory();
  // Re-selecting the worn item (as the first opening does for the current ones) changes no flag:
  // the file already says so, or does not exist yet and need not.
  if (changed) catalogue->SaveItems();
}

void ShopManager::ShowPreview(const ItemData& skin) {
  if (Object* old = currentModel.get()) Destroy(*old);
  // Emptied even when no new model follows, so OnItemPress does not dress the one being destroyed.
  currentModel.reset();
  Object* anchor = modelPlaceholder.get();
  if (!anchor || !skin.prefab) return;
  currentModel = Instantiate(*skin.prefab.prefab, &anchor->transform());
}

void ShopManager::AnimateTitleTo(const std::string& name) {
  Text* title = skinTittle.get();
  if (!title) return;
  Ref<Text> label(title);
  // The new text animation starts from what the title shows now, so a quick second press goes on
  // from the half-changed text.
  titleTextTween_.Kill();
  titleTextTween_ = Tweens::Text(
                        [label](const std::string& s) {
                          if (Text* t = label.get()) t->SetText(s);
                        },
                        name, kTitleDuration, true, title->text)
                        .SetTarget(*title);
}

// ---- unlocking --------------------------------------------------------------------------------

void ShopManager::UnlockRandomItem() { StartUnlock(true, skinPrice); }

void ShopManager::UnlockRandomAccesory() { StartUnlock(false, accessoryPrice); }

// All refusals come before the roulette starts and the price is taken, so a refused press costs
// nothing: too few coins, nothing left to unlock, or no free panel.
void ShopManager::StartUnlock(bool isSkin, int price) {
  if (CurrencyManager::currentMoney() < price) return;
  GameDataManager* data = GameDataManager::get();
  if (isSkin ? data->AllSkinsUnlocked() : data->AllAccessoriesUnlocked()) return;
  UnlockPanelController* panel = unlockController.get();
  if (!panel || panel->gameObject().activeSelf()) return;  // one roulette at a time
  panel->UnlockRandomItem(isSkin);
  Coins().RemoveCurrency(price);
}

void ShopManager::SetSlotStateToUnlocked(const ItemData& item) {
  // IsSkin picks the list by address, so `item` must be the catalogue's record; the tile is then
  // found by itemID and the search ends at the first match.
  for (const Ref<ShopSlot>& tile : IsSkin(item) ? allSkinList : allAccesoryList)
    if (ShopSlot* slot = tile.get(); slot && slot->relatedData && slot->relatedData->itemID == item.itemID) {
      slot->SetAsUnlock();
      return;
    }
}

// Call this after the balance has grown. It switches on buttons that have become affordable and
// leaves the others as they are.
void ShopManager::RefreshUnlockButtons() {
  GameDataManager* data = GameDataManager::get();
  PulseIfAffordable(unlockButton, skinPrice, data->AllSkinsUnlocked(), skinPulse_);
  PulseIfAffordable(unlockAccButton, accessoryPrice, data->AllAccessoriesUnlocked(), accessoryPulse_);
}

void ShopManager::PulseIfAffordable(const Ref<Button>& button, int price, bool allUnlocked, Tween& pulse) {
  Button* b = button.get();
  if (!b || CurrencyManager::currentMoney() < price || allUnlocked) return;
  b->SetInteractable(true);
  pulse.Kill(true);  // a pulse still running ends at its start scale first
  // The growth is relative and the second loop runs backwards: a scale of 1 goes to 1.2 and back
  // to 1, in 0.1 seconds each way.
  pulse = DOScale(b->transform(), Vec3(kPulseGrowth), kPulseDuration).SetRelative().SetLoops(2, LoopType::Yoyo);
}

// ---- bonus video ------------------------------------------------------------------------------

void ShopManager::OnBonusButtonPress() {
  ServicesKit* kit = ServicesKit::instance();
  // With no video to show, the bonus is granted directly.
  if (Application::isEditor() || !kit) {
    OnVideoSeen(true);
    return;
  }
  Ref<ShopManager> self(this);
  kit->ShowRewardedVideo([self](bool success) {
    // The shop may have gone while the video played, so it is looked up again through the
    // reference.
    if (ShopManager* shop = self.get()) shop->OnVideoSeen(success);
  });
}

void ShopManager::OnVideoSeen(bool success) {
  if (!success) return;
  // Coins are added before the buttons are refreshed, so the new balance counts: 450 coins plus a
  // bonus of 100 make a price of 500 affordable at once.
  Coins().AddCurrency(bonusVideoAdd);
  RefreshUnlockButtons();
  // The video just seen may have been the only one loaded, so readiness is asked again.
  if (NoVideoReady()) SetInteractable(bonusButton, false);
}

// Only settings and scene references are registered as fields; the tile lists, currentModel and
// isInitialized are built up at run time.
WISP_COMPONENT(ShopManager, Component) {
  t.Field("skinPrice", &ShopManager::skinPrice);
  t.Field("accessoryPrice", &ShopManager::accessoryPrice);
  t.Field("bonusVideoAdd", &ShopManager::bonusVideoAdd);
  t.Field("bonusButton", &ShopManager::bonusButton);
  t.Field("unlockButton", &ShopManager::unlockButton);
  t.Field("unlockAccButton", &ShopManager::unlockAccButton);
  t.Field("currencies", &ShopManager::currencies);
  t.Field("mainPanel", &ShopManager::mainPanel);
  t.Field("modelPlaceholder", &ShopManager::modelPlaceholder);
  t.Field("skinTittle", &ShopManager::skinTittle);
  t.Field("contentContainer", &ShopManager::contentContainer);
  t.Field("accesoriesContainer", &ShopManager::accesoriesContainer);
  t.Field("unlockController", &ShopManager::unlockController);
  t.Field("shopSlotPrefab", &ShopManager::shopSlotPrefab);
  t.Field("tabSeparators", &ShopManager::tabSeparators);
  t.Field("tabViewports", &ShopManager::tabViewports);
  t.Field("tabButtons", &ShopManager::tabButtons);
  t.Method("OpenShop", &ShopManager::OpenShop);
  t.Method("CloseShop", &ShopManager::CloseShop);
  t.Method("SwitchTab", &ShopManager::SwitchTab);
  t.Method("UnlockRandomItem", &ShopManager::UnlockRandomItem);
  t.Method("UnlockRandomAccesory", &ShopManager::UnlockRandomAccesory);
  t.Method("OnBonusButtonPress", &ShopManager::OnBonusButtonPress);
  t.Method("RefreshUnlockButtons", &ShopManager::RefreshUnlockButtons);
  t.Method("OnVideoSeen", &ShopManager::OnVideoSeen);
}

}  // namespace wisp
