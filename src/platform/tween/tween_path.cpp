/*
 * Builds one local-space path tween from the component's fields and keeps its handle, through
 * which the play, pause, kill and restart calls all act. Begin creates the tween; DOPlay,
 * DORestart and Start call it only when no tween is active.
 */
#include "platform/tween/tween_path.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void TweenPath::Begin() {
  PathOptions options;
  options.type = pathType;
  options.closed = closed;
  options.orientToPath = orientToPath;
  const Ref<TweenPath> self(this);
  // Auto-kill is off so the tween outlives its last run, and DORestart can rewind it instead of
  // building a new path from wherever the object ended up.
  tween_ = DOLocalPath(transform(), waypoints, duration, options)
               .SetEase(ease)
               .SetDelay(delay)
               .SetLoops(loops, loopType)
               .SetAutoKill(false)
               .OnComplete([self] {
                 if (self) self->onComplete.Invoke();
               });
}

void TweenPath::DOPlay() {
  if (tween_.IsActive()) tween_.Play();
  else Begin();
}

void TweenPath::DOPause() { tween_.Pause(); }

void TweenPath::DOKill() { tween_.Kill(); }

void TweenPath::DORestart() {
  if (tween_.IsActive()) tween_.Restart();
  else Begin();
}

void TweenPath::Start() {
  // DOPlay may have run before Start; its tween is then kept rather than begun twice.
  if (autoPlay && !tween_.IsActive()) Begin();
}

void TweenPath::OnDestroy() { tween_.Kill(); }

WISP_COMPONENT(TweenPath, Component) {
  t.Field("waypoints", &TweenPath::waypoints);
  t.Field("duration", &TweenPath::duration);
  t.Field("delay", &TweenPath::delay);
  t.Field("ease", &TweenPath::ease);
  t.Field("loops", &TweenPath::loops);
  t.Field("loopType", &TweenPath::loopType);
  t.Field("pathType", &TweenPath::pathType);
  t.Field("closed", &TweenPath::closed);
  t.Field("orientToPath", &TweenPath::orientToPath);
  t.Field("autoPlay", &TweenPath::autoPlay);
  t.Field("onComplete", &TweenPath::onComplete);
  t.Method("DOPlay", &TweenPath::DOPlay);
  t.Method("DOPause", &TweenPath::DOPause);
  t.Method("DOKill", &TweenPath::DOKill);
  t.Method("DORestart", &TweenPath::DORestart);
}

}  // namespace wisp
