/*
 * Registers the abstract TapContest type, which adds no fields or methods here.
 */
#include "core/tap_contest.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(TapContest, Component) {}

}  // namespace wisp
