/*
 * Counts presses and, at the threshold, postpones interstitials and flashes a label. EnableDev can
 * also be called directly through its registered name.
 */
#include "core/debug_tools.h"

#include "platform/reflect/type_registry.h"
#include "platform/tween/component_value_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "core/services_kit.h"

namespace wisp {

void DebugTools::IncrementCounter() {
  // The count goes up before the test, so with 12 the twelfth press triggers.
  if (++currentClicks >= clicksToEnable) EnableDev();
}

void DebugTools::EnableDev() {
  // Starting again from zero makes the next trigger need the full count.
  currentClicks = 0;
  if (ServicesKit* kit = ServicesKit::instance()) kit->AddInterstitialDelay(kInterstitialPostpone);
  Text* text = label.get();
  if (!text) return;
  // To black in 0.05 s and back, three times: six loops there and back.
  TweenValue(*text, &Text::color)
      .To(Color{0, 0, 0, text->color.a}, 0.05f)
      .SetLoops(6, LoopType::Yoyo)
      .SetTarget(*text);
}

WISP_COMPONENT(DebugTools, Component) {
  t.Field("clicksToEnable", &DebugTools::clicksToEnable);
  t.Field("currentClicks", &DebugTools::currentClicks);
  t.Field("label", &DebugTools::label);
  t.Method("IncrementCounter", &DebugTools::IncrementCounter);
  t.Method("EnableDev", &DebugTools::EnableDev);
}

}  // namespace wisp
