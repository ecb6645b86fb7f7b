// The roulette the shop plays when the player pays for a random item: the panel opens over a
// dimmed backdrop, icons roll for a moment, and it lands on a locked, visible item drawn at random,
// which it unlocks (not selects) and hands back to the shop. The panel can be closed once the
// burst behind the item has finished growing.
#pragma once

#include <string>
#include <vector>

#include "core/item_data.h"
#include "platform/scene/component.h"
#include "platform/time/sequence.h"
#include "platform/tween/tween.h"

namespace wisp {

class Image;
class Text;
class ShopManager;

class UnlockPanelController : public Component {
 public:
  static constexpr float kStartDelay = 0.2f;     // seconds before the first roulette step
  static constexpr float kFadeInDuration = 0.15f;
  static constexpr float kBurstDuration = 0.2f;
  static constexpr float kBurstScale = 70;       // the burst's scale once the item is shown
  static constexpr float kBurstRestScale = 50;   // and after the panel closes
  static constexpr float kTickPunch = 0.12f;     // the icon's scale kick at each roulette step

  Ref<ShopManager> shop;
  Ref<Image> background;
  Ref<Image> unlockSlot;
  Ref<Image> unlockingIcon;
  std::string unlockedColorSprite;
  Ref<Object> unlockFX;
  std::vector<std::string> possibleIcons;
  int possibleItemIterations = 15;
  float itemIterationSpeed = 0.1f;  // seconds per roulette step
  Ref<Text> itemNameLabel;          // optional: blank while rolling, then the item's name

  // ---- run time ----
  bool unlockingSequence = false;
  std::string lockedColorSprite;

  void UnlockRandomItem(bool isSkin);
  void ClosePanel();
  SkinItemData* GetRandomLockedSkin();
  AccessoryItemData* GetRandomLockedAccesory();

 private:
  Sequence Roulette(bool isSkin);
  void Land(ItemData& item);
  void FadeInBackdrop();
  void Tick(Image& icon);

  float backdropAlpha_ = -1;  // the backdrop's authored alpha, read at the first start
  Tween tick_;
};

}  // namespace wisp
