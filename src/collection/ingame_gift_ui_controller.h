// The HUD panel that offers a gift found in a level: the title says what was found and the icon
// shows it, one button takes it for a rewarded video, the other declines. The answer goes back to
// the gift box.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace wisp {

class Button;
class Image;
class Text;

class IngameGiftUIController : public Component {
 public:
  static constexpr const char* kSkinTitle = "Friendly Ghost Found!";
  static constexpr const char* kAccessoryTitle = "Accessory Found!";

  Ref<Text> titleLabel;
  Ref<Button> seeRVButton;
  Ref<Image> giftIcon;  // optional: the found item's icon

  // ---- run time ----
  std::function<void(bool)> OnChoose;  // true: the gift is accepted
  bool isSkin = false;

  // The panel of the HUD of this scene (the HUD's ingameGiftUIController), or null.
  static IngameGiftUIController* OfHUD();

  void ShowGiftOption(std::function<void(bool)> onChoose, bool isSkin);
  // Shows the found item's icon (a sprite name; empty hides the icon).
  void ShowGiftIcon(const std::string& sprite);
  void ChooseOption(bool seeRV);
  void OnBonusButtonPress();

 private:
  void Answer(bool accepted);
};

}  // namespace wisp
