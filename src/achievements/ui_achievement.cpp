/*
 * Fills an achievement card, animates its progress bar and ends its life either by a timer or by
 * leaving it in a list. Set is the entry point and must come first: the later steps read the
 * Information it stores. It passes the state on to the icon, progress and reward steps, or stops
 * at the spoiler overlay. DeathTimer hands a notification's place to the next waiting card, while
 * ClaimReward pays out and records the claim in the store.
 */
#include "achievements/ui_achievement.h"

#include "achievements/achievement_manager.h"
#include "achievements/achievement_stack.h"
#include "economy/currency_manager.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wisp {

namespace {
void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->SetText(text);
}
void SetShown(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
// The object holding the bar, so that hiding it also hides whatever else sits in that row. Null
// when the bar is unset or has no parent.
Object* ProgressRow(const Ref<Image>& bar) {
  Image* image = bar.get();
  Transform* parent = image ? image->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

void UIAchievement::Set(const AchievementInfromation& information, const AchievementState& state, bool inList) {
  isInViewList = inList;
  Information = information;
  const AchievementManager* store = AchievementManager::instance();
  // A secret achievement not yet achieved ends here: only the overlay and its text are set, and
  // the title, icon, progress and reward are left as they were.
  if (information.isHiddenFromPlayer && !state.Achieved) {
    SetShown(SpoilerOverlay.get(), true);
    SetText(SpoilerText, store ? store->SpoilerAchievementMessage : std::string("Hidden"));
    return;
  }
  SetShown(SpoilerOverlay.get(), false);
  SetText(Title, information.DisplayName);
  SetText(Description, information.Description);
  SetIcon(state);
  SetProgress(state);
  // A notification passes inList as false, so it never offers the reward.
  ShowReward(inList && state.Achieved && !state.isRewardClaimed);
}

// With LockOverlay set and the goal not reached, the achieved icon lies underneath and the locked
// icon is drawn on the overlay. In the other cases one icon is enough and the overlay is hidden.
void UIAchievement::SetIcon(const AchievementState& state) {
  Image* icon = Icon.get();
  Image* overlay = OverlayIcon.get();
  if (!Information.LockOverlay || state.Achieved) {
    if (icon) icon->SetSprite(state.Achieved ? Information.AchievedIcon : Information.LockedIcon);
    if (overlay) overlay->gameObject().SetActive(false);
    return;
  }
  if (overlay) {
    overlay->gameObject().SetActive(true);
    overlay->SetSprite(Information.LockedIcon);
  }
  if (icon) icon->SetSprite(Information.AchievedIcon);
}

void UIAchievement::SetProgress(const AchievementState& state) {
  Image* bar = ProgressBar.get();
  if (bar) bar->imageType = ImageType::Filled;  // the bar fills from the left by its share of the goal
  if (!Information.Progression) {
    if (bar) bar->SetFillAmount(state.Achieved ? 1.0f : 0.0f);
    SetText(Percent, state.Achieved ? "Done!" : "In progress");
    return;
  }
  const AchievementManager* store = AchievementManager::instance();
  const float goal = Information.ProgressGoal;
  // An achieved card counts as full. Otherwise the value is the exact progress or the last
  // notified step: with a frequency of 25 and a LastProgressUpdate of 2 it is 50, even if the real
  // progress is 60.
  float value = goal;
  if (!state.Achieved)
    value = store && store->ShowExactProgress ? state.Progress
                                              : Information.NotificationFrequency * static_cast<float>(state.LastProgressUpdate);
  const std::string& unit = Information.ProgressSuffix;
  SetText(Percent, state.Achieved ? std::string("Done!")
                                  : AchievementNumber(value) + unit + " / " + AchievementNumber(goal) + unit);
  // The text is already set by now; only the bar needs a goal above zero to divide by.
  if (!bar || goal <= 0) return;
  Ref<Image> target(bar);
  // The bar starts one unit short and then grows to the value: 5 of 10 goes from 0.4 to 0.5.
  bar->SetFillAmount((value - 1) / goal);
  Tweens::ToFloat([target] { return target ? target->fillAmount : 0.0f; },
                  [target](float f) { if (Image* i = target.get()) i->SetFillAmount(f); }, value / goal, kBarDuration)
      .SetEase(Ease::OutBack)
      .SetDelay(kBarDelay)
      .SetTarget(target);
}

// Goes by whether the overlay is active, so it follows the branch Set took. A normal card gives,
// for example, "Name (50 / 100)".
std::string UIAchievement::ShownText() const {
  const Object* spoiler = SpoilerOverlay.get();
  if (spoiler && spoiler->activeSelf()) return SpoilerText ? SpoilerText->text : std::string();
  return (Title ? Title->text : std::string()) + " (" + (Percent ? Percent->text : std::string()) + ")";
}

// The button and the progress row take turns: one is shown while the other is hidden. A card
// without a button keeps its row untouched.
void UIAchievement::ShowReward(bool show) {
  Button* button = rewardButton.get();
  if (!button) return;
  SetShown(ProgressRow(ProgressBar), !show);
  button->gameObject().SetActive(show);
  if (show)
    if (Text* label = button->gameObject().GetComponentInChildren<Text>(/*includeInactive=*/true))
      label->SetText(AchievementNumber(Information.CompletionReward));
}

void UIAchievement::ClaimReward() {
  Button* button = rewardButton.get();
  Vec2 from{0};
  // The coins start from the button's place on screen, or from zero when there is no button.
  if (button)
    if (RectTransform* rect = button->GetComponent<RectTransform>()) from = rect->screenPosition();
  ShowReward(false);
  Log::Info("achievement reward: " + Information.Key + " " + std::to_string(static_cast<int>(Information.CompletionReward)) + " coins");
  // The cast drops the fraction, so a reward of 12.7 spawns 12 coins.
  if (CurrencyManager* coins = CurrencyManager::get())
    coins->SpawnCoins(static_cast<int>(Information.CompletionReward), Vec3(from, 0), /*isScreenPosition=*/true);
  if (AchievementManager* store = AchievementManager::instance()) store->SetAchievementRewardClaimed(Information.Key);
}

void UIAchievement::StartDeathTimer() {
  const AchievementManager* store = AchievementManager::instance();
  StartSequence(DeathTimer(store ? store->DisplayTime : 3.0f));
}

// Takes displayTime plus kShrinkTime in all: 3 seconds of display means the card goes after 3.1.
Sequence UIAchievement::DeathTimer(float displayTime) {
  co_await Wait(displayTime);
  // Both ways of shrinking get the same kShrinkTime wait below, so an animation longer than 0.1
  // seconds would be cut off.
  if (Animator* animator = GetComponent<Animator>()) animator->SetTrigger("ScaleDown");
  else DOScale(transform(), 0.0f, kShrinkTime).SetEase(Ease::InBack);
  co_await Wait(kShrinkTime);
  // AS is null on a card that no stack has set up; such a card just goes.
  if (AchievenmentStack* stack = AS.get()) stack->CheckBackLog();
  Destroy(gameObject());
}

// AS, isInViewList and Information are filled at run time and are not registered.
WISP_COMPONENT(UIAchievement, Component) {
  t.Field("Title", &UIAchievement::Title);
  t.Field("Description", &UIAchievement::Description);
  t.Field("Percent", &UIAchievement::Percent);
  t.Field("Icon", &UIAchievement::Icon);
  t.Field("OverlayIcon", &UIAchievement::OverlayIcon);
  t.Field("ProgressBar", &UIAchievement::ProgressBar);
  t.Field("SpoilerOverlay", &UIAchievement::SpoilerOverlay);
  t.Field("SpoilerText", &UIAchievement::SpoilerText);
  t.Field("rewardButton", &UIAchievement::rewardButton);
  t.Method("StartDeathTimer", &UIAchievement::StartDeathTimer);
  t.Method("ClaimReward", &UIAchievement::ClaimReward);
}

}  // namespace wisp
