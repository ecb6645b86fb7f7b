/*
 * Shows the screen that matches the level's outcome and turns its buttons into calls on the game
 * manager. Start wires whichever buttons the scene provides: next goes straight to GoToNextLevel,
 * while retry may pass through an interstitial before RestartLevel.
 */
#include "core/results_manager.h"

#include "core/game_manager.h"
#include "platform/device/application.h"
#include "platform/fx/haptics.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "core/rating_prompt.h"
#include "core/services_kit.h"

namespace wisp {

void ResultsManager::Start() {
  if (Button* next = winNextButton.get()) {
    // Removing the listener of an earlier Start keeps one press from advancing two levels.
    next->onClick.RemoveListener(nextListener_);
    nextListener_ = next->onClick.AddListener([this] { OnNextLevelPress(); }, this);
  }
  if (Button* retry = loseRetryButton.get()) {
    retry->onClick.RemoveListener(retryListener_);
    retryListener_ = retry->onClick.AddListener([this] { OnRetryPress(); }, this);
  }
}

void ResultsManager::ShowResultsScreen(bool win) {
  if (win) {
    if (Object* screen = winScreen.get()) screen->SetActive(true);
    // Index 16 is the seventeenth level. The test is for equality, so wins on later levels do not
    // ask again, and it relies on the stored index still being that of the level just won.
    if (GameManager::currentLevelIndex() == kRatingLevelIndex)
      if (RatingPrompt* feedback = feedbackManager.get()) feedback->ShowRatingScreen();
  } else {
    if (Object* screen = loseScreen.get()) screen->SetActive(true);
  }
  Haptics::Pulse(HapticType::Success);
}

void ResultsManager::OnNextLevelPress() { GameManager::get()->GoToNextLevel(); }

void ResultsManager::OnRetryPress() {
  ServicesKit* kit = ServicesKit::instance();
  if (Application::isEditor() || !kit) {
    GameManager::get()->RestartLevel();
    return;
  }
  // The callback captures nothing and looks the manager up when it runs, so it does not depend on
  // this component or the manager outliving the interstitial.
  kit->ShowInterstitial([] {
    if (GameManager* gm = GameManager::existing()) gm->RestartLevel();
  }, -1, false);
}

WISP_COMPONENT(ResultsManager, Component) {
  t.Field("winScreen", &ResultsManager::winScreen);
  t.Field("winNextButton", &ResultsManager::winNextButton);
  t.Field("loseScreen", &ResultsManager::loseScreen);
  t.Field("loseRetryButton", &ResultsManager::loseRetryButton);
  t.Field("feedbackManager", &ResultsManager::feedbackManager);
  t.Method("ShowResultsScreen", &ResultsManager::ShowResultsScreen);
  t.Method("OnNextLevelPress", &ResultsManager::OnNextLevelPress);
  t.Method("OnRetryPress", &ResultsManager::OnRetryPress);
}

}  // namespace wisp
