// The rating prompt: a question with rating buttons; a low rating (button 0 or 1) opens the
// feedback panel, the highest (2) thanks the player and sends them to the game's store page.
#pragma once

#include <string>

#include "core/rating_prompt.h"

namespace wisp {

class FeedbackManager : public RatingPrompt {
 public:
  Ref<Object> mainPanel;    // the rating question
  Ref<Object> feedPanel;    // shown after a low rating
  Ref<Object> thanksPanel;  // shown after the highest rating
  std::string storePageUrl = "https://wisp.example/store";

  void ShowRatingScreen() override;
  // `index` is the rating button's: 0 and 1 are low ratings, 2 the highest.
  void OnFeedbackButtonPress(int index);
};

}  // namespace wisp
