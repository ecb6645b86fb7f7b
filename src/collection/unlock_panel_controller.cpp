/*
 * Runs the paid random unlock from opening the panel to closing it. UnlockRandomItem prepares the
 * panel and starts Roulette, which draws the item, rolls the icons and passes the result to Land.
 * Land unlocks the record, saves the catalogue and tells the shop. The unlockingSequence flag
 * spans the whole run and makes ClosePanel do nothing until it is cleared.
 */
#include "collection/unlock_panel_controller.h"

#include "collection/shop_manager.h"
#include "core/game_data_manager.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wisp {

namespace {
// One record drawn uniformly among those of a list that are neither unlocked nor hidden.
template <class Item>
Item* DrawLocked(std::vector<Item>& items) {
  // The candidates are pointers into the given list, not copies, so Land's change to isUnlocked
  // reaches the catalogue itself.
  std::vector<Item*> candidates;
  for (Item& item : items)
    if (!item.isUnlocked && !item.isHidden) candidates.push_back(&item);
  if (candidates.empty()) return nullptr;
  return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}
}  // namespace

SkinItemData* UnlockPanelController::GetRandomLockedSkin() { return DrawLocked(GameDataManager::get()->skinsList); }

AccessoryItemData* UnlockPanelController::GetRandomLockedAccesory() {
  return DrawLocked(GameDataManager::get()->accessoryList);
}

void UnlockPanelController::UnlockRandomItem(bool isSkin) {
  unlockingSequence = true;
  // The frame still has its locked sprite at this point; Land replaces it and ClosePanel puts it
  // back. The panel therefore has to be closed between two runs, or the unlocked sprite would be
  // remembered as the locked one.
  if (Image* frame = unlockSlot.get()) lockedColorSprite = frame->sprite;
  gameObject().SetActive(true);
  if (Text* name = itemNameLabel.get()) name->SetText("");
  FadeInBackdrop();
  StartSequence(Roulette(isSkin));
}

void UnlockPanelController::FadeInBackdrop() {
  Image* backdrop = background.get();
  if (!backdrop) return;
  // A negative value means the alpha has not been read yet. It is read once, before the first fade
  // sets it to 0: with an authored 0.6, a restart in mid-fade at 0.2 still aims for 0.6.
  if (backdropAlpha_ < 0) backdropAlpha_ = backdrop->color.a;
  Ref<Image> image(backdrop);
  backdrop->SetAlpha(0);
  Tweens::ToAlpha([image] { return image ? image->color : Color{}; },
                  [image](Color c) {
                    if (Image* i = image.get()) i->SetColor(c);
                  },
                  backdropAlpha_, kFadeInDuration)
      .SetTarget(*backdrop);
}

Sequence UnlockPanelController::Roulette(bool isSkin) {
  // The result is settled before the first wait, and the rolling pictures have no bearing on it.
  // The casts give both branches the common type ItemData*.
  ItemData* item = isSkin ? static_cast<ItemData*>(GetRandomLockedSkin())
                          : static_cast<ItemData*>(GetRandomLockedAccesory());
  co_await Wait(kStartDelay);
  // With the default values the roll takes 0.2 + 15 * 0.1 + 0.1 = 1.8 seconds before the item
  // lands. The waits run even when there are no pictures to show.
  for (int i = 0; i < possibleItemIterations; ++i) {
    co_await Wait(itemIterationSpeed);
    if (Image* icon = unlockingIcon.get(); icon && !possibleIcons.empty()) {
      icon->SetSprite(possibleIcons[Random::Range(0, static_cast<int>(possibleIcons.size()))]);
      Tick(*icon);
    }
  }
  co_await Wait(itemIterationSpeed);
  if (item) Land(*item);
  else unlockingSequence = false;  // nothing was left to draw: the panel may close
}

// Each new picture knocks the icon a little, so the roll reads as a roll.
void UnlockPanelController::Tick(Image& icon) {
  // The previous punch is ended first, so two punches never work on the icon's scale together.
  tick_.Kill(true);
  // The punch lasts 0.8 of a step, 0.08 seconds at the default 0.1, so it is over before the next
  // picture.
  tick_ = DOPunchScale(icon.transform(), Vec3(kTickPunch), itemIterationSpeed * 0.8f, 2);
}

void UnlockPanelController::Land(ItemData& item) {
  if (Image* icon = unlockingIcon.get()) icon->SetSprite(item.Icon);
  if (Image* frame = unlockSlot.get()) frame->SetSprite(unlockedColorSprite);
  if (Text* name = itemNameLabel.get()) name->SetText(item.name);
  item.isUnlocked = true;
  if (Object* burst = unlockFX.get()) {
    Ref<UnlockPanelController> self(this);
    // The flag is cleared only when the burst has grown, while the unlock and the save below do
    // not wait for it. Without a burst object it is cleared at once, or the panel could never be
    // closed.
    DOScale(burst->transform(), Vec3(kBurstScale), kBurstDuration).OnComplete([self] {
      if (UnlockPanelController* panel = self.get()) panel->unlockingSequence = false;
    });
  } else {
    unlockingSequence = false;
  }
  ShopManager* owner = shop.get();
  if (owner) owner->SetSlotStateToUnlocked(item);
  // The save has to follow the change to isUnlocked above, or the new item would be missing from
  // it.
  GameDataManager::get()->SaveItems();
  if (owner) owner->RefreshUnlockButtons();
}

void UnlockPanelController::ClosePanel() {
  if (unlockingSequence) return;
  gameObject().SetActive(false);
  // Back to 50, so that the next landing again has a visible growth from 50 to 70.
  if (Object* burst = unlockFX.get()) burst->transform().SetLocalScale(Vec3(kBurstRestScale));
  if (Image* frame = unlockSlot.get()) frame->SetSprite(lockedColorSprite);
}

WISP_COMPONENT(UnlockPanelController, Component) {
  t.Field("shop", &UnlockPanelController::shop);
  t.Field("background", &UnlockPanelController::background);
  t.Field("unlockSlot", &UnlockPanelController::unlockSlot);
  t.Field("unlockingIcon", &UnlockPanelController::unlockingIcon);
  t.Field("unlockedColorSprite", &UnlockPanelController::unlockedColorSprite);
  t.Field("unlockFX", &UnlockPanelController::unlockFX);
  t.Field("possibleIcons", &UnlockPanelController::possibleIcons);
  t.Field("possibleItemIterations", &UnlockPanelController::possibleItemIterations);
  t.Field("itemIterationSpeed", &UnlockPanelController::itemIterationSpeed);
  t.Field("itemNameLabel", &UnlockPanelController::itemNameLabel);
  t.Method("UnlockRandomItem", &UnlockPanelController::UnlockRandomItem);
  t.Method("ClosePanel", &UnlockPanelController::ClosePanel);
}

}  // namespace wisp
