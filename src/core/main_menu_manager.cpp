/*
 * Sets up the start menu for the current mode and carries a press of the start button through to
 * the game manager's StartLevel. In the normal mode Start shows the buttons the stored level index
 * has earned; in the housing mode it hides them and shows the exit button. A press may pass
 * through an interstitial first, and both routes meet in StartAfterAD, which starts the level and
 * hides the start button and label.
 */
#include "core/main_menu_manager.h"

#include <algorithm>
#include <string>

#include "core/achievement_hooks.h"
#include "core/game_manager.h"
#include "core/level_view.h"
#include "core/subsystem_hook.h"
#include "platform/device/application.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "core/services_kit.h"

namespace wisp {

namespace {
// Switches the whole object the component sits on, not just the component; an empty reference is
// ignored.
template <class C>
void Show(const Ref<C>& ref, bool visible) {
  if (C* c = ref.get()) c->gameObject().SetActive(visible);
}

// "Level " and the level number; a level placed in the scene by its author (--level) is not in the
// sequence, so the menu shows its name ("My_First_Level" reads "My First Level").
std::string LevelTitle(int levelIndex) {
  GameManager* game = GameManager::get();
  // An empty builtTemplatePath means no template was built, so currentLevel is the authored root.
  // If that is null too, the title falls back to the number: index 0 gives "Level 1".
  const LevelView* placed = game->builtTemplatePath.empty() ? game->currentLevel.get() : nullptr;
  if (!placed) return "Level " + std::to_string(levelIndex + 1);
  std::string name = placed->gameObject().name();
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}
}  // namespace

void MainMenuManager::Start() {
  if (GameManager::currentGameMode == GameMode::Housing) {
    SetHousingMode();
    return;
  }
  Show(startLevelButton, true);
  if (Button* start = startLevelButton.get()) {
    // Drops the listener of an earlier Start, so that one press cannot start the level twice.
    start->onClick.RemoveListener(startListener_);
    startListener_ = start->onClick.AddListener([this] { OnStartButtonPress(); }, this);
  }
  const int levelIndex = GameManager::currentLevelIndex();
  if (Text* label = levelLabel.get()) label->SetText(LevelTitle(levelIndex));
  // The index is zero-based, so these buttons appear from Level 2, Level 3 and Level 9 on.
  Show(achievButton, levelIndex > 0);
  Show(skinsButton, levelIndex > 1);
  Show(houseButton, levelIndex > 7);
  RefreshAchievementsIndicator();
}

void MainMenuManager::SetPlayButtonColor(Color color) {
  if (Button* start = startLevelButton.get())
    if (Image* image = start->GetComponent<Image>()) image->color = color;
}

void MainMenuManager::OnStartButtonPress() {
  ServicesKit* kit = ServicesKit::instance();
  // With the default maxLevelToSkipAds of 2, indexes 0 and 1 start without an interstitial and
  // index 2, shown as Level 3, is the first to ask for one. Editor runs and a missing services kit
  // go straight to StartAfterAD.
  if (!Application::isEditor() && kit && GameManager::currentLevelIndex() >= maxLevelToSkipAds) {
    // The menu may be gone when the callback runs, so it holds a Ref and checks it instead of
    // capturing this.
    Ref<MainMenuManager> self(this);
    kit->ShowInterstitial([self] {
      if (MainMenuManager* menu = self.get()) menu->StartAfterAD();
    }, -1, false);
    return;
  }
  StartAfterAD();
}

void MainMenuManager::StartAfterAD() {
  GameManager::get()->StartLevel();
  Show(startLevelButton, false);
  Show(levelLabel, false);
}

void MainMenuManager::OpenAchievements() {
  Show(startLevelButton, false);
  if (AchievementHooks* achievements = SubsystemHook<AchievementHooks>::Get()) achievements->OpenAchievementsWindow();
}

void MainMenuManager::CloseAchievements() {
  Show(startLevelButton, true);
  // Rewards may have been claimed while the window was open, so the indicator is worked out again.
  RefreshAchievementsIndicator();
}

// With no achievements subsystem registered the indicator is switched off.
void MainMenuManager::RefreshAchievementsIndicator() {
  AchievementHooks* achievements = SubsystemHook<AchievementHooks>::Get();
  if (Object* indicator = achievementRewardIndicator.get())
    indicator->SetActive(achievements && achievements->AreAchievementsToClaim());
}

void MainMenuManager::SetHousingMode() {
  Show(startLevelButton, false);
  Show(levelLabel, false);
  Show(achievButton, false);
  Show(skinsButton, false);
  Show(houseButton, false);
  // The normal branch of Start does not touch the exit button, so the scene has to supply it
  // hidden.
  Show(exitHouseButton, true);
}

WISP_COMPONENT(MainMenuManager, Component) {
  t.Field("startLevelButton", &MainMenuManager::startLevelButton);
  t.Field("levelLabel", &MainMenuManager::levelLabel);
  t.Field("achievButton", &MainMenuManager::achievButton);
  t.Field("skinsButton", &MainMenuManager::skinsButton);
  t.Field("houseButton", &MainMenuManager::houseButton);
  t.Field("exitHouseButton", &MainMenuManager::exitHouseButton);
  t.Field("achievementRewardIndicator", &MainMenuManager::achievementRewardIndicator);
  t.Field("maxLevelToSkipAds", &MainMenuManager::maxLevelToSkipAds);
  t.Method("OnStartButtonPress", &MainMenuManager::OnStartButtonPress);
  t.Method("StartAfterAD", &MainMenuManager::StartAfterAD);
  t.Method("OpenAchievements", &MainMenuManager::OpenAchievements);
  t.Method("CloseAchievements", &MainMenuManager::CloseAchievements);
  t.Method("RefreshAchievementsIndicator", &MainMenuManager::RefreshAchievementsIndicator);
  t.Method("SetHousingMode", &MainMenuManager::SetHousingMode);
}

}  // namespace wisp
