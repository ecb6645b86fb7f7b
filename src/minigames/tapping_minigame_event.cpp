/*
 * Links a level event list to the HUD's tap contest: StartMinigame hands the HUD a callback, and
 * OnFinishMinigame passes a win on to OnWinMinigame, while any other result ends there.
 */
#include "minigames/tapping_minigame_event.h"

#include "core/hud_manager.h"
#include "core/level_session.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void TappingMinigameEvent::StartMinigame() {
  HUDManager* hud = LevelSession::Hud();
  if (!hud) return;
  Ref<TappingMinigameEvent> self = this;
  hud->StartTapMinigame([self](bool win) {
    // The Ref is checked when the result arrives, so a result for a component that is gone is
    // dropped.
    if (TappingMinigameEvent* event = self.get()) event->OnFinishMinigame(win);
  });
}

void TappingMinigameEvent::OnFinishMinigame(bool win) {
  if (win) OnWinMinigame.Invoke();
}

WISP_COMPONENT(TappingMinigameEvent, Component) {
  t.Field("OnWinMinigame", &TappingMinigameEvent::OnWinMinigame);
  t.Method("StartMinigame", &TappingMinigameEvent::StartMinigame);
  t.Method("OnFinishMinigame", &TappingMinigameEvent::OnFinishMinigame);
}

}  // namespace wisp
