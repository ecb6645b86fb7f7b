// The start menu: the level number, the start button (after an interstitial from the third level
// on), and the achievements, skins and house buttons as the player progresses.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Button;
class Text;

class MainMenuManager : public Component {
 public:
  Ref<Button> startLevelButton;
  Ref<Text> levelLabel;
  Ref<Button> achievButton;
  Ref<Button> skinsButton;
  Ref<Button> houseButton;
  Ref<Button> exitHouseButton;
  Ref<Object> achievementRewardIndicator;
  int maxLevelToSkipAds = 2;

  void Start() override;
  void SetPlayButtonColor(Color color);
  void OnStartButtonPress();
  void StartAfterAD();
  void OpenAchievements();
  void CloseAchievements();
  void RefreshAchievementsIndicator();
  void SetHousingMode();

 private:
  int startListener_ = 0;
};

}  // namespace wisp
