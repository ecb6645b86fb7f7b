// The shop panel of the main menu: every skin and accessory of the catalogue as a tile in two
// tabs, a preview model wearing the current selection, random unlocks for coins (through the
// unlock panel's roulette) and coins for a watched bonus video. The selection lives in the
// catalogue's isCurrent marks; the shop changes them and saves, and never touches the ghost of the
// level, which dresses itself from the catalogue when the scene is built again.
//
// Tiles are built the first time the shop opens and kept for the shop's life. Each tile object is
// named after its list and index (allSkinList[2], allAccesoryList[0]), so bots press it by name.
#pragma once

#include <vector>

#include "core/item_data.h"
#include "platform/reflect/codec.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wisp {

class Button;
class CurrencyManager;
class ShopSlot;
class Text;
class Transform;
class UnlockPanelController;

class ShopManager : public Component {
 public:
  int skinPrice = 1000;      // coins for one random skin
  int accessoryPrice = 500;  // coins for one random accessory
  int bonusVideoAdd = 300;   // coins for one watched bonus video

  Ref<Button> bonusButton;
  Ref<Button> unlockButton;
  Ref<Button> unlockAccButton;
  Ref<CurrencyManager> currencies;  // empty: the game's coin manager
  Ref<Object> mainPanel;
  Ref<Object> modelPlaceholder;  // the preview model is created under it; shown with the panel
  Ref<Text> skinTittle;
  Ref<Object> contentContainer;     // skin tiles
  Ref<Object> accesoriesContainer;  // accessory tiles
  Ref<UnlockPanelController> unlockController;
  TemplateRef shopSlotPrefab;  // one tile, with a ShopSlot and a Button on its root
  std::vector<Ref<Object>> tabSeparators;
  std::vector<Ref<Object>> tabViewports;
  std::vector<Ref<Button>> tabButtons;

  // ---- run time ----
  bool isInitialized = false;
  std::vector<SkinItemData>* skinsDataList = nullptr;  // the catalogue's own lists
  std::vector<AccessoryItemData>* accessoriesDataList = nullptr;
  std::vector<Ref<ShopSlot>> allSkinList;  // tiles in catalogue order
  std::vector<Ref<ShopSlot>> allAccesoryList;
  Ref<Object> currentModel;

  void Awake() override;

  void OpenShop();
  void CloseShop();
  void SwitchTab(int tabIndex);
  void UnlockRandomItem();
  void UnlockRandomAccesory();
  void OnBonusButtonPress();
  void OnItemPress(ShopSlot& slot, ItemData& data);
  void SetSlotStateToUnlocked(const ItemData& item);
  void RefreshUnlockButtons();
  void OnVideoSeen(bool success);
  void Initialize();
  void SetupSkinViews();
  void SetupAccesoryViews();

  bool IsSkin(const ItemData& data) const;

 private:
  CurrencyManager& Coins();
  template <class Item>
  void SetupViews(std::vector<Item>& records, Object* container, std::vector<Ref<ShopSlot>>& tiles,
                  const char* listName);
  void StartUnlock(bool isSkin, int price);
  void PulseIfAffordable(const Ref<Button>& button, int price, bool allUnlocked, Tween& pulse);
  void ShowPreview(const ItemData& skin);
  void AnimateTitleTo(const std::string& name);

  Vec3 titleScale_{1};
  Tween titleTween_, titleTextTween_, skinPulse_, accessoryPulse_;
};

}  // namespace wisp
