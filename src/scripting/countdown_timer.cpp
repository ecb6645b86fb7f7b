/*
 * Runs the level countdown as a sequence that Start launches once the HUD label is fetched and
 * shown. Without a HUD or label the display calls are skipped, but the time still runs and the
 * events still fire.
 */
#include "scripting/countdown_timer.h"

#include "core/level_session.h"
#include "core/hud_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace wisp {

void CountdownTimer::Start() {
  if (HUDManager* hud = LevelSession::Hud()) label = hud->GetCountdownLabel();
  if (Text* text = label.get()) text->gameObject().SetActive(true);
  ShowSeconds(time);
  StartSequence(CountDown());
}

void CountdownTimer::ShowSeconds(int seconds) {
  if (Text* text = label.get()) text->SetText(baseText + "\n" + std::to_string(seconds));
}

Sequence CountdownTimer::CountDown() {
  // `time` is read only here, so changing it later does not alter a running countdown. A value of
  // 0 or less skips the loop and finishes without waiting.
  for (int i = time; i > 0; --i) {
    ShowSeconds(i);
    co_await Wait(1.0);
  }
  if (Text* text = label.get()) text->gameObject().SetActive(false);
  OnCountdownFinish.Invoke();
  // Read after OnCountdownFinish has run, so a listener of that event can still set the goal.
  if (!goalAchieved) OnCountdownFinishWithNoGoals.Invoke();
}

WISP_COMPONENT(CountdownTimer, Component) {
  t.Field("baseText", &CountdownTimer::baseText);
  t.Field("time", &CountdownTimer::time);
  t.Field("OnCountdownFinish", &CountdownTimer::OnCountdownFinish);
  t.Field("OnCountdownFinishWithNoGoals", &CountdownTimer::OnCountdownFinishWithNoGoals);
  t.Field("goalAchieved", &CountdownTimer::goalAchieved);
  t.Method("SetGoalsAchieved", &CountdownTimer::SetGoalsAchieved);
}

}  // namespace wisp
