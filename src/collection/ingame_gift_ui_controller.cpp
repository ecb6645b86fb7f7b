/*
 * Shows a gift offer and returns exactly one yes or no through the stored callback. ShowGiftOption
 * stores the callback and opens the panel; ChooseOption then either declines or goes through the
 * rewarded video, and both ways end in Answer, which closes the panel. In the editor or without a
 * services kit, the offer is accepted with no video.
 */
#include "collection/ingame_gift_ui_controller.h"

#include "core/hud_manager.h"
#include "core/level_session.h"
#include "platform/device/application.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "core/services_kit.h"

namespace wisp {

IngameGiftUIController* IngameGiftUIController::OfHUD() {
  HUDManager* hud = LevelSession::Hud();
  Object* panel = hud ? hud->ingameGiftUIController.get() : nullptr;
  return panel ? panel->GetComponent<IngameGiftUIController>() : nullptr;
}

void IngameGiftUIController::ShowGiftOption(std::function<void(bool)> onChoose, bool skin) {
  OnChoose = std::move(onChoose);
  isSkin = skin;
  gameObject().SetActive(true);
  if (Text* title = titleLabel.get()) title->SetText(skin ? kSkinTitle : kAccessoryTitle);
  ServicesKit* kit = ServicesKit::instance();
  // With no video ready only the watch button goes off; declining stays possible. Where
  // OnBonusButtonPress needs no video, the button is left alone.
  if (!Application::isEditor() && kit && !kit->IsRewardedVideoReady())
    if (Button* watch = seeRVButton.get()) watch->SetInteractable(false);
}

void IngameGiftUIController::ShowGiftIcon(const std::string& sprite) {
  Image* icon = giftIcon.get();
  if (!icon) return;
  icon->SetSprite(sprite);
  icon->gameObject().SetActive(!sprite.empty());
}

void IngameGiftUIController::ChooseOption(bool seeRV) {
  if (seeRV) OnBonusButtonPress();
  else Answer(false);
}

void IngameGiftUIController::OnBonusButtonPress() {
  ServicesKit* kit = ServicesKit::instance();
  if (Application::isEditor() || !kit) {
    Answer(true);
    return;
  }
  Ref<IngameGiftUIController> self(this);
  // A video that reports failure counts as declining. The panel may be gone by then, hence the
  // check.
  kit->ShowRewardedVideo([self](bool success) {
    if (IngameGiftUIController* panel = self.get()) panel->Answer(success);
  });
}

void IngameGiftUIController::Answer(bool accepted) {
  // Moved out before the call, because a moved-from std::function has no specified content and has
  // to be cleared by hand.
  std::function<void(bool)> callback = std::move(OnChoose);
  OnChoose = nullptr;  // one answer per offer
  if (callback) callback(accepted);
  gameObject().SetActive(false);
}

WISP_COMPONENT(IngameGiftUIController, Component) {
  t.Field("titleLabel", &IngameGiftUIController::titleLabel);
  t.Field("seeRVButton", &IngameGiftUIController::seeRVButton);
  t.Field("giftIcon", &IngameGiftUIController::giftIcon);
  t.Method("ChooseOption", &IngameGiftUIController::ChooseOption);
  t.Method("OnBonusButtonPress", &IngameGiftUIController::OnBonusButtonPress);
}

}  // namespace wisp
