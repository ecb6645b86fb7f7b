/*
 * Keeps one shop tile's look in step with its state and turns presses into requests to the shop.
 * SetupItem binds the tile to a record and a shop and must run first, since OnItemPress does
 * nothing without them. Presses go out through ShopManager::OnItemPress, and the tile does not
 * mark itself selected. Being selected is only a look laid over the Unlocked state, which
 * RefreshUnselected takes off again.
 */
#include "collection/shop_slot.h"

#include "collection/shop_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wisp {

void ShopSlot::SetupItem(ShopManager& shop, ItemData& data) {
  relatedData = &data;
  parentShop = &shop;
  // The state is copied from the record here and not read again, so a later unlock has to reach
  // the tile through SetAsUnlock.
  currentState = data.isUnlocked ? SlotState::Unlocked : SlotState::Locked;
  if (Button* button = GetComponent<Button>()) button->onClick.AddListener([this] { OnItemPress(); }, this);
  RefreshUnselected();
  if (Image* icon = itemIcon.get()) icon->SetSprite(data.Icon);
  if (Text* name = nameLabel.get()) name->SetText(data.name);
  // This comes last because the press needs relatedData, parentShop and currentState, and
  // RefreshUnselected would switch a selection frame off again. A record that is current but
  // locked is stopped in OnItemPress and stays unselected.
  if (data.isCurrent) OnItemPress();
}

// Any state other than Unlocked, Unlocking included, is drawn as locked.
void ShopSlot::ShowState() {
  const bool unlocked = currentState == SlotState::Unlocked;
  if (Image* bg = itemBackgroundImage.get()) bg->SetColor(unlocked ? unlockBGColor : lockedBGColor);
  if (unlocked) SetCaption(kSelectText, unlockTextColor);
  else SetCaption(kLockedText, lockedTextColor);
}

void ShopSlot::SetCaption(const char* text, Color color) {
  if (Text* caption = label.get()) {
    caption->SetText(text);
    caption->SetColor(color);
  }
}

void ShopSlot::RefreshUnselected() {
  if (Object* frame = selectionFrame.get()) frame->SetActive(false);
  ShowState();
}

// Leaves the selection frame as it is; only the background and caption change.
void ShopSlot::SetAsUnlock() {
  currentState = SlotState::Unlocked;
  ShowState();
}

void ShopSlot::SetSelected() {
  SetCaption(kSelectedText, selectedTextColor);
  if (Object* frame = selectionFrame.get()) frame->SetActive(true);
}

void ShopSlot::OnItemPress() {
  if (currentState != SlotState::Unlocked || !relatedData) return;
  if (ShopManager* shop = parentShop.get()) shop->OnItemPress(*this, *relatedData);
}

WISP_COMPONENT(ShopSlot, Component) {
  t.Field("unlockBGColor", &ShopSlot::unlockBGColor);
  t.Field("lockedBGColor", &ShopSlot::lockedBGColor);
  t.Field("unlockTextColor", &ShopSlot::unlockTextColor);
  t.Field("lockedTextColor", &ShopSlot::lockedTextColor);
  t.Field("selectedTextColor", &ShopSlot::selectedTextColor);
  t.Field("itemBackgroundImage", &ShopSlot::itemBackgroundImage);
  t.Field("itemIcon", &ShopSlot::itemIcon);
  t.Field("label", &ShopSlot::label);
  t.Field("selectionFrame", &ShopSlot::selectionFrame);
  t.Field("nameLabel", &ShopSlot::nameLabel);
  t.Method("RefreshUnselected", &ShopSlot::RefreshUnselected);
  t.Method("SetAsUnlock", &ShopSlot::SetAsUnlock);
  t.Method("SetSelected", &ShopSlot::SetSelected);
  t.Method("OnItemPress", &ShopSlot::OnItemPress);
}

}  // namespace wisp
