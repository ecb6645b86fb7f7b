#include "core/time_helpers.h"

#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"

namespace wisp {

void SlowmoToggler::Slowmo(bool slowmo) { Time::SetTimeScale(slowmo ? kSlowScale : 1.0f); }

void TimeController::SetTimeScale(float newScale) {
  blend_.Kill();
  // The blend runs on real time: a scale tween in scaled time would slow itself down.
  blend_ = Tweens::ToFloat([] { return Time::timeScale(); }, [](float s) { Time::SetTimeScale(s); }, newScale, blendTime)
               .SetEase(Ease::OutQuad)
               .SetUpdate(UpdateType::Frame, /*unscaled=*/true)
               .SetTarget(*this);
}

WISP_COMPONENT(SlowmoToggler, Component) { t.Method("Slowmo", &SlowmoToggler::Slowmo); }

WISP_COMPONENT(TimeController, Component) {
  t.Field("blendTime", &TimeController::blendTime);
  t.Method("SetTimeScale", &TimeController::SetTimeScale);
}

}  // namespace wisp
