#include "core/time_helpers.h"

#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"

namespace wisp {

void SlowmoToggler::Slowmo(bool slowmo) { Time::SetTimeScale(slowmo ? kSlowScale : 1.0f); }

WISP_COMPONENT(SlowmoToggler, Component) { t.Method("Slowmo", &SlowmoToggler::Slowmo); }

}  // namespace wisp
