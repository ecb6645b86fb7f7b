/*
 * Registers the type under its own name, with no fields added to the base's.
 */
#include "control/controllable_rotator.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(ControllableRotator, ControllableEntity) {}

}  // namespace wisp
