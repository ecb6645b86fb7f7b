// The win and lose screens shown when a level ends, and their buttons: the next level after a win,
// a retry (after an interstitial) after a loss. The win screen's own progress and offer live in
// WinResultsController. The screens belong to the game scene, so every level end starts from
// fresh, hidden screens.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Button;
class RatingPrompt;

class ResultsManager : public Component {
 public:
  Ref<Object> winScreen;
  Ref<Button> winNextButton;    // optional: a plain next button on the win screen (no advertisement)
  Ref<Object> loseScreen;
  Ref<Button> loseRetryButton;
  Ref<RatingPrompt> feedbackManager;  // the rating prompt, asked for after the win of level index 16

  static constexpr int kRatingLevelIndex = 16;

  // Shows the win or the lose screen with a success pulse, whichever the outcome.
  virtual void ShowResultsScreen(bool win);
  void OnNextLevelPress();
  // Restarts the level after an interstitial (at once in editor runs or when no ad is shown).
  void OnRetryPress();

  void Start() override;

 private:
  int nextListener_ = 0;
  int retryListener_ = 0;
};

}  // namespace wisp
