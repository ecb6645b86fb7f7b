/*
 * Switches between the panels of the rating prompt: the main panel asks, and the button pressed
 * decides which panel follows.
 */
#include "services/feedback_manager.h"

#include "platform/device/external_address.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
// A panel that is not assigned is skipped, so the other steps of a press still run.
void Show(const Ref<Object>& panel, bool visible) {
  if (Object* o = panel.get()) o->SetActive(visible);
}
}  // namespace

void FeedbackManager::ShowRatingScreen() { Show(mainPanel, true); }

// Buttons 0 and 1 lead to the feedback panel, button 2 to the thanks panel and the store page. Any
// other index opens nothing, but the main panel closes in every case.
void FeedbackManager::OnFeedbackButtonPress(int index) {
  if (index == 0 || index == 1) {
    Show(feedPanel, true);
  } else if (index == 2) {
    Show(thanksPanel, true);
    Log::Info("open store page: " + storePageUrl);
    ExternalAddress::Open(storePageUrl);
  }
  Show(mainPanel, false);
}

WISP_COMPONENT(FeedbackManager, RatingPrompt) {
  t.Field("mainPanel", &FeedbackManager::mainPanel);
  t.Field("feedPanel", &FeedbackManager::feedPanel);
  t.Field("thanksPanel", &FeedbackManager::thanksPanel);
  t.Field("storePageUrl", &FeedbackManager::storePageUrl);
  t.Method("ShowRatingScreen", &FeedbackManager::ShowRatingScreen);
  t.Method("OnFeedbackButtonPress", &FeedbackManager::OnFeedbackButtonPress);
}

}  // namespace wisp
