/*
 * Builds the ad card from its template, shows the time left and reports an early close. The
 * callback given to Open is kept in the card and used at most once, either by the close button or
 * dropped by Close.
 */
#include "services/ad_card.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace wisp {

AdCard* AdCard::Open(const std::string& heading, std::function<void()> onClose) {
  const Prefab* prefab = Resources::Load(kTemplatePath);
  Object* copy = prefab ? Instantiate(*prefab) : nullptr;
  AdCard* card = copy ? copy->GetComponent<AdCard>() : nullptr;
  // Null is passed along the steps above, so this one test covers a missing template, a failed
  // copy and a template without an AdCard. In the last case the useless copy is destroyed.
  if (!card) {
    Log::Error(std::string(kTemplatePath) + " holds no AdCard; the ad runs without a card");
    if (copy) Destroy(*copy);
    return nullptr;
  }
  card->onClose_ = std::move(onClose);
  if (Text* t = card->title.get()) t->SetText(heading);
  if (Button* close = card->closeButton.get()) {
    // The click handler goes through a Ref and checks it, so a press that arrives after the card
    // is gone does nothing.
    Ref<AdCard> self(card);
    close->onClick.AddListener([self] {
      AdCard* c = self.get();
      if (!c || !c->onClose_) return;
      auto onClose = std::move(c->onClose_);  // closing the card clears it
      onClose();
    }, card);
  }
  return card;
}

void AdCard::ShowSecondsLeft(float seconds) {
  // Rounds up, so 0 appears only when the time is over: 4.2 shows 5, 0.3 shows 1, and negative
  // values show 0.
  if (Text* t = countdownLabel.get()) t->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))));
}

void AdCard::Close() {
  // The card lives on until the frame ends, so the callback is dropped now to keep a late press
  // from reaching the caller.
  onClose_ = nullptr;
  Destroy(gameObject());
}

WISP_COMPONENT(AdCard, Component) {
  t.Field("title", &AdCard::title);
  t.Field("countdownLabel", &AdCard::countdownLabel);
  t.Field("closeButton", &AdCard::closeButton);
}

}  // namespace wisp
