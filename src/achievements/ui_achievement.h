// One achievement card, used both as a notification of the stack and as an entry of the list
// window. Set fills it from a definition and a state; a notification then lives DisplayTime
// seconds (StartDeathTimer), shrinks and goes; a list entry of an achieved, unclaimed
// achievement offers its reward on rewardButton.
#pragma once

#include "achievements/achievement_information.h"
#include "platform/scene/component.h"
#include "platform/time/sequence.h"

namespace wisp {

class AchievenmentStack;
class Button;
class Image;
class Text;

class UIAchievement : public Component {
 public:
  static constexpr float kBarDelay = 0.3f;     // seconds before the progress bar moves
  static constexpr float kBarDuration = 0.6f;  // seconds it takes
  static constexpr float kShrinkTime = 0.1f;   // seconds between "ScaleDown" and the card going

  // Authored.
  Ref<Text> Title;
  Ref<Text> Description;
  Ref<Text> Percent;
  Ref<Image> Icon;
  Ref<Image> OverlayIcon;
  Ref<Image> ProgressBar;  // a filled image; its parent object is the progress row
  Ref<Object> SpoilerOverlay;
  Ref<Text> SpoilerText;
  Ref<Button> rewardButton;  // its child text shows the reward

  // Run-time.
  Ref<AchievenmentStack> AS;
  bool isInViewList = false;
  AchievementInfromation Information;

  void Set(const AchievementInfromation& information, const AchievementState& state, bool inList);
  // What the card says, for the log: the title and the progress text, or the spoiler text.
  std::string ShownText() const;
  void StartDeathTimer();
  void ClaimReward();

 private:
  void SetIcon(const AchievementState& state);
  void SetProgress(const AchievementState& state);
  void ShowReward(bool show);
  Sequence DeathTimer(float displayTime);
};

}  // namespace wisp
