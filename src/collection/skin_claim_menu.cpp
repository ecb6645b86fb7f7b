/*
 * Draws a random locked skin from the catalogue, shows it, and unlocks it once a rewarded video
 * reports success. Start makes the draw, and currentItem carries it through OnClamReward to
 * OnVideoSeen. It points at the catalogue's own record, so setting its mark there is what
 * SaveItems then stores.
 */
#include "collection/skin_claim_menu.h"

#include "collection/shop_manager.h"
#include "core/game_data_manager.h"
#include "platform/device/application.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "core/services_kit.h"

namespace wisp {

void SkinClaimMenu::Start() { SetSkin(); }

void SkinClaimMenu::SetSkin() {
  currentItem = GetRandomLockedItem();
  if (Image* icon = skinIcon.get()) {
    // With nothing left to offer, the icon's object is switched off and the label shows
    // kNothingLeftText.
    icon->gameObject().SetActive(currentItem != nullptr);
    if (currentItem) icon->SetSprite(currentItem->Icon);
  }
  if (Text* name = label.get()) name->SetText(currentItem ? currentItem->name : kNothingLeftText);
}

SkinItemData* SkinClaimMenu::GetRandomLockedItem() {
  std::vector<SkinItemData*> locked;
  for (SkinItemData& skin : GameDataManager::get()->skinsList)
    if (!skin.isUnlocked) locked.push_back(&skin);
  // Returning here keeps the draw below from indexing an empty list. With three locked skins, the
  // index drawn has to be 0, 1 or 2.
  if (locked.empty()) return nullptr;
  return locked[Random::Range(0, static_cast<int>(locked.size()))];
}

void SkinClaimMenu::OnClamReward() {
  if (!currentItem) return;
  ServicesKit* kit = ServicesKit::instance();
  // In the editor, or without a services kit, no video is shown and the claim counts as a success
  // at once.
  if (Application::isEditor() || !kit) {
    OnVideoSeen(true);
    return;
  }
  // The callback may run after the menu is gone, so it holds a Ref and checks it rather than
  // capturing this.
  Ref<SkinClaimMenu> self(this);
  kit->ShowRewardedVideo([self](bool success) {
    if (SkinClaimMenu* menu = self.get()) menu->OnVideoSeen(success);
  });
}

void SkinClaimMenu::OnVideoSeen(bool success) {
  // An unsuccessful video changes nothing, and the same offer stays up for another try.
  if (!success || !currentItem) return;
  currentItem->isUnlocked = true;
  GameDataManager::get()->SaveItems();
  Prefs::SetString(kClaimedSkinKey, currentItem->itemID);
  // An open shop shows the new skin as one the player can select.
  if (ShopManager* shop = SceneManager::Get().FindObjectOfType<ShopManager>(true)) shop->SetSlotStateToUnlocked(*currentItem);
  if (Object* done = OnUnlockPanel.get()) done->SetActive(true);
}

WISP_COMPONENT(SkinClaimMenu, Component) {
  t.Field("OnUnlockPanel", &SkinClaimMenu::OnUnlockPanel);
  t.Field("skinIcon", &SkinClaimMenu::skinIcon);
  t.Field("label", &SkinClaimMenu::label);
  t.Method("SetSkin", &SkinClaimMenu::SetSkin);
  t.Method("OnClamReward", &SkinClaimMenu::OnClamReward);
  t.Method("OnVideoSeen", &SkinClaimMenu::OnVideoSeen);
}

}  // namespace wisp
