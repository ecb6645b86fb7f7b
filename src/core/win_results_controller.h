// The win screen's progress towards the next free item. Every won level fills the bar by one step
// (100 / levelInterval percentage points, whole numbers); the win that would reach 100% shows the
// offer instead: a random locked, visible accessory (a skin only when no accessory is left) that
// the player gets for watching a rewarded video. Nothing here is stored: the progress is worked
// out from the level index each time the screen starts.
#pragma once

#include "core/item_data.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wisp {

class Button;
class Image;
class RectTransform;
class Text;

class WinResultsController : public Component {
 public:
  int levelInterval = 4;  // won levels per offer
  Ref<Object> skinInProgressPanel;
  Ref<Button> nextLevelButton;
  float fillingTotalSize = 800;  // width of a full bar, interface units
  Ref<RectTransform> fillingRect;
  Ref<Text> progressLabel;
  Ref<Button> getOfferButton;
  Ref<Button> passOfferButton;
  Ref<Object> skinOfferPanel;
  Ref<Image> skinIconImage;
  Ref<Text> offerNameLabel;  // the offered item's name on its icon card (icons have no pictures yet)
  Ref<Button> nextLevelAfterVideoButton;
  Ref<Object> unlockedLabel;
  float progressStep = 0;  // percentage points per won level
  ItemData unlockingItem;  // the offered item, as it was when offered

  static constexpr float kFillDuration = 0.75f;  // seconds

  void Start() override;

  // Shows the progress panel at `progress` percent, the bar growing from the previous step.
  void DisplaySkinInProgress(float progress);
  void DisplaySkinOffer();
  // The next level after an interstitial (at once in editor runs or when no ad is shown).
  void OnNextLevelPress();
  void NextLevelSkippingAds();
  void OnPressGetOffer();
  void OnVideoSeen(bool success);

  // Whether the offer is an accessory (else a skin); meaningful once the offer is shown.
  bool offersAccessory() const { return offersAccessory_; }
  Tween fillTween() const { return fillTween_; }

 private:
  bool PickOffer();
  void Wire(const Ref<Button>& button, int& listener, void (WinResultsController::*action)());
  void SetOfferButtonsInteractable(bool on);

  bool offersAccessory_ = false;
  Tween fillTween_;
  int nextListener_ = 0, getListener_ = 0, passListener_ = 0, afterVideoListener_ = 0;
};

}  // namespace wisp
