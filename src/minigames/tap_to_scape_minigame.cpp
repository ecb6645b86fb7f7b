/*
 * Runs a tapping race in which x slips back with time and jumps ahead on each new press until it
 * reaches maxDistance. StarGame stores the callback and sets the starting x; Update does the rest
 * and reports true at the end.
 */
#include "minigames/tap_to_scape_minigame.h"

#include "core/level_session.h"
#include "minigames/tap_ray.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

// The marker's own x is the progress while a marker is set, so moving it elsewhere changes the
// game; progress_ serves only without one.
float TapToScapeMinigame::progress() const {
  if (const RectTransform* marker = catMarker.get()) return marker->anchoredPosition.x;
  return progress_;
}

void TapToScapeMinigame::SetProgress(float x) {
  progress_ = x;
  if (RectTransform* marker = catMarker.get()) marker->SetAnchoredPosition({x, marker->anchoredPosition.y});
}

void TapToScapeMinigame::StarGame(Result onFinish) {
  OnFinishGame = std::move(onFinish);
  gameObject().SetActive(true);
  isPlaying = true;
  LevelSession::EnableJoystick(false);
  SetProgress(initialXValue);
}

void TapToScapeMinigame::Update() {
  if (!isPlaying) return;
  float x = progress() - loseSpeed * static_cast<float>(Time::deltaTime());
  // Clamped before the tap is added, so a press at the bottom still gains the whole
  // onPressIncrement.
  if (x <= 0) x = 0;
  if (minigame_input::TapStarted()) x += onPressIncrement;
  SetProgress(x);
  if (progress() < maxDistance) return;
  isPlaying = false;
  gameObject().SetActive(false);
  // Called last, with the callback already taken out and the game closed, so a handler may call
  // StarGame again.
  if (Result finish = std::move(OnFinishGame)) finish(true);
}

WISP_COMPONENT(TapToScapeMinigame, TapContest) {
  t.Field("catMarker", &TapToScapeMinigame::catMarker);
  t.Field("maxDistance", &TapToScapeMinigame::maxDistance);
  t.Field("loseSpeed", &TapToScapeMinigame::loseSpeed);
  t.Field("onPressIncrement", &TapToScapeMinigame::onPressIncrement);
  t.Field("initialXValue", &TapToScapeMinigame::initialXValue);
}

}  // namespace wisp
